/*
 * Checks the command-line options that take values and writes the given ones into the browser's
 * settings. The option table names a fault function for four of them, which returns an empty
 * string to accept a value or else the words for what was expected. ApplyStartOptions parses the
 * texts again with the same helpers, so the check and the stored value follow one rule. It reads
 * storeCapacity and gifModeCount, which must be settled before it runs.
 */
#include "viewer/start_options.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/pc/pc.h"
#include "platform/runtime/whole_number.h"
#include "viewer/core/scrollback_store.h"
#include "viewer/state/settings.h"
#include "viewer/state/video_info.h"

namespace {

struct ViewModeWord {
  const char* word;
  const char* viewModeName;
};
constexpr ViewModeWord kViewModeWords[] = {
    {"25", kViewModeNames[0]}, {"50", kViewModeNames[1]}, {"hires", kViewModeNames[2]}};

std::optional<const char*> ViewModeNamed(const std::string& word) {
  for (const ViewModeWord& mode : kViewModeWords)
    if (word == mode.word) return mode.viewModeName;
  return std::nullopt;
}

// One or two digits, from `least` (1 or more, so no sign gets through) to `most`.
std::optional<int16_t> NumberIn(const std::string& text, int least, int most) {
  int number = 0;
  // The length is tested apart from the value, so "017" is refused although 17 may be in range;
  // two digits at most also fit the int16_t cast below.
  if (text.size() > 2 || !runtime::ReadWholeNumber(text, least, most, number)) return std::nullopt;
  return int16_t(number);
}

// The mask field's text for what follows "*." ("gif", or "*.gif"); "" leaves the default mask.
std::optional<std::string> MaskFor(std::string text) {
  // The prefix goes before the length is measured: "*.gif" has five characters but passes as
  // "gif".
  if (text.rfind("*.", 0) == 0) text.erase(0, 2);
  if (text.size() > size_t(kMostMaskCharacters)) return std::nullopt;
  for (char c : text)
    if (c < ' ' || c > '~') return std::nullopt;
  // Both "" and a bare "*." are empty by now.
  return text.empty() ? std::string(kDefaultMask) : "*." + text;
}

std::string ViewModeFault(const std::string& value) { return ViewModeNamed(value) ? "" : "25, 50 or hires"; }
std::string DelayFault(const std::string& value) {
  return NumberIn(value, 1, kMostDelayLevel) ? "" : "a number from 1 to " + std::to_string(kMostDelayLevel);
}
std::string GifModeFault(const std::string& value) {
  return NumberIn(value, 1, kGifResolutions) ? "" : "a number from 1 to " + std::to_string(kGifResolutions);
}
std::string MaskFault(const std::string& value) {
  return MaskFor(value) ? "" : "up to three characters, as F2 takes them";
}

constexpr std::array<run::ProgramOption, 6> kOptions = {{
    {"view", "FILE", "show FILE at once, then the menu in its folder", nullptr, true},
    {"view-mode", "25|50|hires", "the view mode F3 picks (default 25)", ViewModeFault},
    {"scroll-back", nullptr, "scroll-back on, as F4 turns it"},
    {"delay", "N", "the output delay, 1 (none, the default) to 17", DelayFault},
    {"gif-mode", "N", "the GIF resolution F5 picks, 1 320x200 to 5 1024x768", GifModeFault},
    {"mask", "EXT", "list folders and *.EXT files only, as F2 does", MaskFault},
}};

}  // namespace

std::span<const run::ProgramOption> ViewerStartOptions() { return kOptions; }

// In the order the F-keys would: scroll-back first, since turning it on picks the 25-line view.
void ApplyStartOptions() {
  if (pc::StartOption("scroll-back")) {
    settings.storeRowsInUse = scrollBackStore.storeCapacity;
    settings.viewModeName = kScrollBackViewMode;
  }
  // With --scroll-back given too, the mode named here wins, while storeRowsInUse keeps the rows
  // set above.
  if (auto word = pc::StartOption("view-mode"))
    if (auto name = ViewModeNamed(*word)) settings.viewModeName = *name;
  if (auto value = pc::StartOption("delay"))
    if (auto level = NumberIn(*value, 1, kMostDelayLevel)) settings.delayLevel = *level;
  // With a gifModeCount of 3, a value of 5 is stored as 3, so the index stays within the
  // resolutions on offer.
  if (auto value = pc::StartOption("gif-mode"))
    if (auto index = NumberIn(*value, 1, kGifResolutions)) settings.gifModeIndex = std::min(*index, gifModeCount);
  if (auto text = pc::StartOption("mask"))
    if (auto mask = MaskFor(*text)) settings.fileMaskSetting = *mask;
}

bool ViewStartFileFirst() { return pc::StartOption("view").has_value(); }
