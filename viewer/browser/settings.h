#pragma once
// The file menu's settings: chosen in the browser, read by the viewing code, alive for the run.
#include <cstdint>
#include <string>

struct BrowserSettings {
  std::string viewModeName;     // 20 characters: "25/30 Lines/Scrl-BK ", "43/50 Lines         ", "640x480x16 VGA      "
  std::string fileMaskSetting;  // "Default (ans-gif-avt)" or "*." and up to three typed characters
  int16_t delayLevel;           // 1..17
  int16_t delayStep;            // +1 or -1, the direction of F6
  int16_t storeRowsInUse;       // 0 (scroll-back off) or storeCapacity
  int16_t gifModeIndex;         // 1..gifModeCount
};

extern BrowserSettings settings;
