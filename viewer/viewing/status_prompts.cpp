#include "viewer/viewing/status_prompts.h"

#include <iterator>
#include <string>
#include <string_view>

#include "platform/bios/keyboard.h"
#include "platform/runtime/console.h"
#include "platform/vga/vga.h"
#include "viewer/browser/batch_view.h"
#include "viewer/browser/settings.h"
#include "viewer/core/direct_video.h"
#include "viewer/viewing/keyboard_mouse.h"
#include "viewer/viewing/view_file.h"
#include "viewer/viewing/viewing_flags.h"

namespace {

constexpr char kBar = '\xB3';  // the thin vertical line between the fields

// The delay as the status lines show it: a percentage with one leading blank (" 50").
std::string DelayPercent() {
  int percent = int(float(settings.delayLevel - 1) * 100.0f / 16.0f);
  return " " + std::to_string(percent);
}

// The graphics status bar: ten lines above the text row 30, from y 463 up to 454.
struct BarLine {
  int y;
  uint8_t colour;
};
constexpr BarLine kBarLines[] = {{463, 15}, {462, 15}, {461, 11}, {460, 11}, {459, 3},
                                 {458, 3},  {457, 9},  {456, 9},  {455, 1},  {454, 1}};

void HorizontalLine(int y, uint8_t colour) { vga::DrawLine(1, y, 640, y, colour); }

void DrawBarLines(int down) {
  for (const BarLine& line : kBarLines) HorizontalLine(line.y + down, line.colour);
}

// One step of the bar sliding down by `down` pixels: the bar, and the line it leaves blanked.
void BarStepDown(int down) {
  DrawBarLines(down);
  HorizontalLine(453 + down, 0);
  WaitRetraces(25);
}

// The animation of "Paused" in columns 37-42: each step writes up to two runs of the word.
struct Run {
  int16_t first, length, attr;  // first letter 0..5
};
struct PauseStep {
  Run runs[2];
};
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
  if (endPromptMode != 1) return;
  if (key == "\r" || key == " ") returnToMenu = 0;
  if (key == "\x1b") returnToMenu = 1;
}

}  // namespace

void TextStatusLine(int16_t row) {
  std::string text = std::string(" B r i s e n  V i e w  2.O ") + kBar + " " + currentFileName + " " + kBar +
                     " Delay:" + DelayPercent() + "% " + kBar + " +/- Change Delay";
  text.resize(80, ' ');
  VidPrintAt(text, row, 1, 0x1B, 0, 1);
}

void GraphicsStatusBar() {
  runtime::Locate(30, 1);
  runtime::Color(15, 0);
  runtime::Print(" BrisenView   Viewing   +/- Change Delay   Delay:" + DelayPercent() + "%   ");
  DrawBarLines(0);
  for (int x : {99, 179, 330}) vga::DrawLine(x, 463, x, 480, 15);
}

void SlideStatusBarOut() {
  for (int i = 0; i <= 32; ++i) BarStepDown(i);
}

void GraphicsEndPrompt() {
  for (int i = 0; i <= 16; ++i) BarStepDown(i);
  for (int i = 16; i >= 0; --i) {
    HorizontalLine(464 + i, 0);
    DrawBarLines(i);
    WaitRetraces(25);
  }
  runtime::Locate(30, 1);
  runtime::Color(15, 0);
  runtime::Print(" " + currentFileName + " " + kBar + " Space/CR - Next File " + kBar +
                 " Escape - Return to Files Menu");
  bios::Key key = bios::ReadKey();
  if (key.ascii == '\r' || key.ascii == ' ') returnToMenu = 0;
  if (key.ascii == 27) returnToMenu = 1;
}

void PausePrompt(int16_t row) {
  VidPrintAt(std::string(80, ' '), row, 1, 15, 0, 1);
  VidPrintAt("-      -", row, 36, 15, 0, 1);
  if (endPromptMode == 1)
    VidPrintTransparent("  Space/CR - Next Ansi                                      Escape - File Menu", row, 1, 7,
                        0, 1);
  std::string key;
  for (size_t step = 0; key.empty(); step = (step + 1) % std::size(kPauseSteps)) {
    DrawPauseStep(kPauseSteps[step], row);
    WaitRetraces(100);
    key = ReadKeyOrClick();
  }
  TakePromptKey(key);
  VidPrintAt(std::string(8, ' '), row, 36, 15, 0, 1);
}
