/*
 * Packs a host time, taken as local time, into DOS words, clamping years outside 1980 to 2107.
 */
#include "platform/dos/detail/dos_stamp.h"

namespace dos {

DosStamp ToDosStamp(time_t when) {
  std::tm local{};
  if (!localtime_r(&when, &local) || local.tm_year < 80) return {0, (1 << 5) | 1};
  if (local.tm_year > 207) return {(23 << 11) | (59 << 5) | 29, (127 << 9) | (12 << 5) | 31};
  // tm_year counts from 1900: 2024 is 124, stored as 44.
  return {uint16_t((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2)),
          uint16_t(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday)};
}

}  // namespace dos
