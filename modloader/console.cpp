/*
 * Draws text directly into video memory while the BIOS keeps the cursor, scrolls and sounds the
 * bell. Write fetches the cursor once, tracks row and column itself and stores them back at the
 * end. Keys come from the BIOS, with an extended key split over two ReadKey calls through
 * pendingScan.
 */
#include "modloader/console.h"

#include "platform/bios/data_area.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/video.h"
#include "platform/machine/memory.h"
#include "platform/time/clock.h"

namespace console {

uint8_t textAttr = 7;

namespace {

constexpr int kColumns = 80, kRows = 25;
constexpr uint8_t kBell = 7, kCarriageReturn = 13, kLineFeed = 10;
constexpr uint8_t kMonochromeMode = 7;

// An int, so that -1 for "none" differs from every scan code 0..255.
int pendingScan = -1;  // the scan code of an extended key whose 0 has been read

uint16_t VideoSegment() { return mem::Peek(bda::kSegment, bda::kVideoMode) == kMonochromeMode ? 0xB000 : 0xB800; }

void PutCell(int row, int col, uint8_t ch) {
  // Two bytes a cell: row 24, column 79 lands at offset 3998.
  uint16_t offset = uint16_t((row * kColumns + col) * 2);
  mem::Poke(VideoSegment(), offset, ch);
  mem::Poke(VideoSegment(), offset + 1, textAttr);
}

void NextLine(int& row) {
  if (row < kRows - 1) {
    ++row;
    return;
  }
  // On the bottom row the row number stays and the text moves up; the new line is blank in
  // textAttr.
  bios::ScrollUp(1, textAttr, 0, 0, kRows - 1, kColumns - 1);
}

}  // namespace

void Start() {
  textAttr = 7;
  pendingScan = -1;
}

void ClearScreen() {
  // A count of 0 makes the BIOS blank the whole window instead of scrolling it.
  bios::ScrollUp(0, textAttr, 0, 0, kRows - 1, kColumns - 1);
  GotoXy(1, 1);
}

void GotoXy(int col, int row) { bios::SetCursorPosition(0, uint8_t(row - 1), uint8_t(col - 1)); }

void Write(std::string_view text) {
  bios::CursorInfo cursor = bios::GetCursor(0);
  int row = cursor.row, col = cursor.col;
  for (char c : text) {
    uint8_t ch = uint8_t(c);
    if (ch == kCarriageReturn) {
      col = 0;
    } else if (ch == kLineFeed) {
      NextLine(row);
    } else if (ch == kBell) {
      bios::WriteTeletype(kBell, textAttr);
    } else {
      PutCell(row, col, ch);
      // Wraps as soon as column 79 is filled, so a character in the bottom right cell scrolls the
      // screen at once.
      if (++col == kColumns) {
        col = 0;
        NextLine(row);
      }
    }
  }
  bios::SetCursorPosition(0, uint8_t(row), uint8_t(col));
}

// A scan code still owed counts as a key, so loops that drain the keyboard also take the second
// half.
bool KeyPressed() { return pendingScan >= 0 || bios::PeekKey().has_value(); }

char ReadKey() {
  if (pendingScan >= 0) {
    char scan = char(pendingScan);
    pendingScan = -1;
    return scan;
  }
  bios::Key key = bios::ReadKey();
  if (key.ascii == 0) pendingScan = key.scan;
  return char(key.ascii);
}

void Delay(int ms) { timing::SleepMs(ms); }

}  // namespace console
