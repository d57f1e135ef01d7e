#include "viewer/core/status_lines.h"

#include <string>

#include "platform/bios/keyboard.h"
#include "platform/runtime/console.h"
#include "platform/vga/vga.h"
#include "viewer/core/direct_video.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"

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
