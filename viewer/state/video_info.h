#pragma once
// What start-up found out about the SuperVGA, and the GIF resolutions F5 offers.
#include <cstdint>
#include <string>

struct VideoInfo {
  std::string chipName;
  int16_t videoMemKb;
  int16_t cpuType;
};

extern VideoInfo videoInfo;
extern std::string gifModeNames[6];  // 1..5, 20 characters each
extern int16_t gifModeCount;
