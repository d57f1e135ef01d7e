/*
 * Shows an animated "Paused" on one row until a key or click comes, then clears the word. At the
 * end-of-file prompt, which endPromptMode marks, the key also decides through returnToMenu whether
 * the file menu follows.
 */
#include "viewer/viewing/pause_prompt.h"

#include <iterator>
#include <string>
#include <string_view>

#include "viewer/core/direct_video.h"
#include "viewer/state/viewing_flags.h"
#include "viewer/viewing/keyboard_mouse.h"

namespace {

// The animation of "Paused" in columns 37-42: each step writes up to two runs of the word.
struct Run {
  int16_t first, length, attr;  // first letter 0..5
};
struct PauseStep {
  Run runs[2];
};
// A step with one run leaves the second zeroed, and its length of 0 makes DrawPauseStep skip it.
// The seventh step draws "P" at column 37 in attribute 8 and "a" at 38 in 7, so the highlight
// moves right.
constexpr PauseStep kPauseSteps[24] = {
    {{{0, 6, 1}}}, {{{0, 6, 9}}}, {{{0, 6, 3}}}, {{{0, 6, 11}}}, {{{0, 6, 15}}},
    {{{0, 1, 7}}}, {{{0, 1, 8}, {1, 1, 7}}}, {{{1, 1, 8}, {2, 1, 7}}}, {{{2, 1, 8}, {3, 1, 7}}},
    {{{3, 1, 8}, {4, 1, 7}}}, {{{4, 1, 8}, {5, 1, 7}}}, {{{5, 1, 8}}},
    {{{0, 1, 7}}}, {{{0, 1, 15}, {1, 1, 7}}}, {{{1, 1, 15}, {2, 1, 7}}}, {{{2, 1, 15}, {3, 1, 7}}},
    {{{3, 1, 15}, {4, 1, 7}}}, {{{4, 1, 15}, {5, 1, 7}}}, {{{5, 1, 15}}},
    {{{0, 6, 15}}}, {{{0, 6, 11}}}, {{{0, 6, 3}}}, {{{0, 6, 9}}}, {{{0, 6, 1}}},
};

void DrawPauseStep(const PauseStep& step, int16_t row) {
  static constexpr std::string_view kWord = "Paused";
  for (const Run& run : step.runs)
    if (run.length > 0) VidPrintAt(kWord.substr(run.first, run.length), row, 37 + run.first, run.attr, 0, 1);
}

// The end-of-file prompt's answer; elsewhere any key only ends the prompt.
void TakePromptKey(const std::string& key) {
  // At the end prompt, a key other than Enter, blank or Escape leaves returnToMenu as it was.
  if (endPromptMode != 1) return;
  if (key == "\r" || key == " ") returnToMenu = 0;
  if (key == "\x1b") returnToMenu = 1;
}

}  // namespace

void PausePrompt(int16_t row) {
  VidPrintAt(std::string(80, ' '), row, 1, 15, 0, 1);
  VidPrintAt("-      -", row, 36, 15, 0, 1);
  if (endPromptMode == 1)
    VidPrintTransparent("  Space/CR - Next Ansi                                      Escape - File Menu", row, 1, 7,
                        0, 1);
  std::string key;
  // The key is polled after the drawing, so at least one step appears even if a key is already
  // waiting.
  for (size_t step = 0; key.empty(); step = (step + 1) % std::size(kPauseSteps)) {
    DrawPauseStep(kPauseSteps[step], row);
    WaitRetraces(100);
    key = ReadKeyOrClick();
  }
  TakePromptKey(key);
  VidPrintAt(std::string(8, ' '), row, 36, 15, 0, 1);
}
