#pragma once
// The file menu's settings: chosen in the browser, read by the viewing code, alive for the run.
#include <array>
#include <cstdint>
#include <string>

// The view modes in the order F3 cycles through them, as the menu shows them (20 characters).
constexpr std::array<const char*, 3> kViewModeNames = {"25/30 Lines/Scrl-BK ", "43/50 Lines         ",
                                                       "640x480x16 VGA      "};
constexpr const char* kScrollBackViewMode = kViewModeNames[0];
constexpr const char* kGraphicsViewMode = kViewModeNames[2];
// The mask that lists the art files by extension, and what the mask field shows for it.
constexpr char kDefaultMask[] = "Default (ans-gif-avt)";
// The extensions that mask lists (upper case, as DOS names have them); brisen-render draws them
// but GIF.
bool IsArtExtension(const std::string& ext);

// The output delay's levels run from 1 (none) to this.
constexpr int16_t kMostDelayLevel = 17;
// The characters of a typed mask, after its "*." (F2's field takes no more).
constexpr int16_t kMostMaskCharacters = 3;

struct BrowserSettings {
  std::string viewModeName;     // one of kViewModeNames
  std::string fileMaskSetting;  // kDefaultMask, or "*." and up to kMostMaskCharacters typed ones
  int16_t delayLevel;           // 1..kMostDelayLevel
  int16_t delayStep;            // +1 or -1, the direction of F6
  int16_t storeRowsInUse;       // 0 (scroll-back off) or storeCapacity
  int16_t gifModeIndex;         // 1..gifModeCount
};

extern BrowserSettings settings;
