#pragma once
// Host times as the time and date words of DOS find-data.
#include <cstdint>
#include <ctime>

namespace dos {

struct DosStamp {
  uint16_t time;
  uint16_t date;
};

// DOS stamps run from 1980 to 2107 in two-second steps; times outside are held at the ends.
DosStamp ToDosStamp(time_t when);

}  // namespace dos
