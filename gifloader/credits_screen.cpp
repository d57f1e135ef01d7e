#include <algorithm>
#include <string_view>

#include "gifloader/gifloader.h"
#include "gifloader/tpal_driver.h"
#include "platform/bios/video.h"
#include "platform/machine/io.h"
#include "platform/runtime/standard_output.h"
#include "platform/vga/ports.h"
#include "resources/gifloader/embedded.h"

namespace {

constexpr uint8_t kCursorStart = 0x0A, kCursorOff = 0x20;
constexpr uint8_t kLastRow = 24, kLastColumn = 79;
constexpr int kCreditColumn = 31;
constexpr int kCoderRow = 8, kArtistRow = 10;
constexpr std::string_view kCoderLine = "-= code by Brisen =-";
constexpr std::string_view kArtistLine = "-= art by Brisen =-";
// Colours from the ends inwards: the outer characters, the ones next to them, and the middle.
constexpr uint8_t kOuterColour = 7, kInnerColour = 3, kMiddleColour = 1;

constexpr uint8_t kDefaultTextColour = 7;
constexpr int16_t kQuickFadeMs = 1, kCreditsFadeInMs = 10, kCreditsFadeOutMs = 20;

// The console library's text colour: its writes and its screen clear use it.
uint8_t textColour = kDefaultTextColour;

void ClearScreen() {
  bios::ScrollUp(0, textColour, 0, 0, kLastRow, kLastColumn);
  bios::SetCursorPosition(0, 0, 0);
}

// Each character in its colour by its distance from the nearer end of the line.
uint8_t CreditColour(size_t i, size_t length) {
  size_t fromEnd = std::min(i, length - 1 - i);
  return fromEnd == 0 ? kOuterColour : fromEnd == 1 ? kInnerColour : kMiddleColour;
}

void PutCreditLine(int row, std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    textColour = CreditColour(i, line.size());
    bios::SetCursorPosition(0, uint8_t(row - 1), uint8_t(kCreditColumn - 1 + i));
    bios::WriteCell(uint8_t(line[i]), textColour, 0, 1);
  }
}

}  // namespace

void ShowCredits() {
  textColour = kDefaultTextColour;
  InitTPALDriver();
  TpalFadeOut(kQuickFadeMs);
  io::Out(vga::ports::kCrtcIndex, kCursorStart);
  io::Out(vga::ports::kCrtcData, kCursorOff);
  ClearScreen();
  TpalLoadFont(resources::gifloader::Find("credits_font.bin").data);
  PutCreditLine(kCoderRow, kCoderLine);
  PutCreditLine(kArtistRow, kArtistLine);
  TpalFadeIn(kCreditsFadeInMs);
  runtime::WaitForKeyLeftPending();
  TpalFadeOut(kCreditsFadeOutMs);
  ClearScreen();
  TpalRestoreFont();
  textColour = kDefaultTextColour;
  TpalFadeIn(kQuickFadeMs);
  TpalClose();
}
