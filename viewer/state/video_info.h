#pragma once
// What start-up found out about the SuperVGA, and the GIF resolutions F5 offers.
#include <cstdint>
#include <string>

struct VideoInfo {
  std::string chipName;
  int16_t videoMemKb;
  int16_t cpuType;
};

constexpr int16_t kGifResolutions = 5;  // the most F5 offers, 320x200 to 1024x768

extern VideoInfo videoInfo;
extern std::string gifModeNames[kGifResolutions + 1];  // 1..kGifResolutions, 20 characters each
extern int16_t gifModeCount;
