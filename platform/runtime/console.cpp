// LOCATE, COLOR and PRINT of the BASIC run time, on the BIOS of the active page.
#include "platform/runtime/console.h"

#include <algorithm>

#include "platform/bios/data_area.h"
#include "platform/bios/video.h"
#include "platform/bios/video_screen.h"
#include "platform/machine/memory.h"
#include "platform/vga/vga.h"

namespace runtime {
namespace {

constexpr uint8_t kBlinkingForeground = 0x10;

struct ConsoleState {
  uint8_t foreground = 7, background = 0;
  // A character in the last column leaves the cursor there; the line ends before the next
  // character, so that the bottom right cell can be written without scrolling.
  bool lineFull = false;
};
ConsoleState state;
uint32_t stateModeSet = 0;

int Columns() { return bios::GetColumns(); }
int Rows() { return mem::Peek(bda::kSegment, bda::kRowsMinusOne) + 1; }

// Each mode set starts the console afresh, as SCREEN does.
ConsoleState& State() {
  if (bios::screen::ModeSets() != stateModeSet) {
    stateModeSet = bios::screen::ModeSets();
    state = {};
  }
  return state;
}

uint8_t Attribute() {
  const ConsoleState& s = State();
  return uint8_t((s.background & 0x0F) << 4 | (s.foreground & 0x0F) | (s.foreground & kBlinkingForeground ? 0x80 : 0));
}

bios::CursorInfo Cursor() { return bios::GetCursor(bios::GetActivePage()); }

void MoveTo(int row, int col) {
  bios::SetCursorPosition(bios::GetActivePage(), uint8_t(row), uint8_t(col));
}

void EndLine() {
  State().lineFull = false;
  bios::CursorInfo c = Cursor();
  if (c.row + 1 < Rows()) {
    MoveTo(c.row + 1, 0);
    return;
  }
  bios::ScrollUp(1, vga::InGraphicsMode() ? State().background : Attribute(), 0, 0, uint8_t(Rows() - 1),
                 uint8_t(Columns() - 1));
  MoveTo(c.row, 0);
}

void PutCharacter(uint8_t character) {
  if (State().lineFull) EndLine();
  bios::WriteCell(character, vga::InGraphicsMode() ? State().foreground : Attribute(), bios::GetActivePage(), 1);
  bios::CursorInfo c = Cursor();
  if (c.col + 1 < Columns()) {
    MoveTo(c.row, c.col + 1);
  } else {
    State().lineFull = true;
  }
}

}  // namespace

void Locate(int row, int col) {
  State().lineFull = false;
  MoveTo(std::clamp(row, 1, Rows()) - 1, std::clamp(col, 1, Columns()) - 1);
}

void Color(uint8_t foreground, uint8_t background) {
  State().foreground = foreground;
  State().background = background;
}

void Print(std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\n': EndLine(); break;
      case '\r':
        State().lineFull = false;
        MoveTo(Cursor().row, 0);
        break;
      case '\a': bios::WriteTeletype(7, 0); break;
      default: PutCharacter(uint8_t(c)); break;
    }
  }
}

}  // namespace runtime
