/*
 * Reads and writes character and attribute cells straight in text video memory, and leaves the
 * scrolling of windows to the BIOS. The memory routines turn a page into a segment and byte offset
 * through PageAt, which tells the adapter by the CRTC port in the BIOS data area. Printing, saving
 * and restoring then pass each cell through CellAccess, which acts at once or waits for display
 * blanking; shifting moves runs of cells without that wait. The VGA test, the timed wait and the
 * processor test at the end share no state with the cell code.
 */
#include "viewer/core/direct_video.h"

#include "platform/bios/video.h"
#include "platform/machine/cpu.h"
#include "platform/machine/io.h"
#include "platform/time/clock.h"
#include "viewer/core/bios_data.h"
#include "viewer/core/text_cells.h"

namespace {

constexpr int32_t kPageCells = 2000;
// The rectangle and shift operations lay rows out for 80 columns, whatever the mode.
constexpr int32_t kRowStride = 160;
constexpr uint8_t kBlank = ' ';
constexpr uint8_t kStatusBlanking = 0x01;
constexpr int64_t kLinesPerGroup = 25;

uint16_t CrtcPort() { return bios_data::Word(bda::kCrtcPort); }
// A monochrome adapter has its CRTC at port 3B4h, a colour one at 3D4h, so the low byte tells them
// apart.
bool MonochromePort() { return (CrtcPort() & 0xFF) == 0xB4; }

// Where a page lies: a monochrome adapter has one page at B000h, a colour one its pages at B800h.
struct PageBase {
  uint16_t segment;
  int32_t offset;
};

PageBase PageAt(int16_t page) {
  if (MonochromePort()) return {0xB000, 0};
  return {0xB800, int32_t(page) * bios_data::Word(bda::kPageSize)};
}

// Against snow on CGA-class cards: a cell is touched only right after display blanking begins.
void WaitForBlankingStart() {
  // The status register lies 6 above the CRTC port: 3D4h gives 3DAh, 3B4h gives 3BAh.
  uint16_t status = uint16_t(CrtcPort() + 6);
  // A blanking already under way is waited out first; it could end before the cell is touched. The
  // second loop then catches the next one at its start.
  while (io::In(status) & kStatusBlanking) {
  }
  while (!(io::In(status) & kStatusBlanking)) {
  }
}

template <typename Access>
void CellAccess(int16_t fast, Access access) {
  if (fast) return access();
  // An interrupt between the start of blanking and the access would use up the short time in which
  // the cell can be touched.
  cpu::DisableInterrupts();
  WaitForBlankingStart();
  access();
  cpu::EnableInterrupts();
}

void PrintCells(std::string_view text, int16_t row, int16_t col, int16_t attr, int16_t page, int16_t fast,
                bool skipBlanks) {
  PageBase base = PageAt(page);
  int32_t columns = bios_data::Byte(bda::kColumns);
  // Uses the column count of the current mode, unlike the rectangles: row 2, column 5 of 80
  // columns lies (80 + 4) * 2 = 168 bytes into the page. Text longer than its row runs on into the
  // next.
  int32_t offset = base.offset + ((int32_t(row) - 1) * columns + col - 1) * 2;
  for (size_t i = 0; i < text.size() && offset < text_cells::kTextBytes; ++i, offset += 2) {
    uint8_t character = uint8_t(text[i]);
    // The loop header still advances the offset, so a skipped blank leaves the old character and
    // attribute showing in its place.
    if (skipBlanks && character == kBlank) continue;
    CellAccess(fast, [&] { text_cells::Put(base.segment, offset, character, uint8_t(attr)); });
  }
}

int32_t RectOffset(const PageBase& base, int32_t row, int32_t col) {
  return base.offset + (row - 1) * kRowStride + (col - 1) * 2;
}

// Copies the rectangle's cells between the screen and a run of consecutive cells.
template <typename CopyCell>
void ForEachRectCell(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t page, CopyCell copy) {
  PageBase base = PageAt(page);
  int32_t index = 0;
  for (int32_t r = top; r <= bottom; ++r)
    for (int32_t c = left; c <= right; ++c, ++index) {
      int32_t offset = RectOffset(base, r, c);
      // A cell outside text memory is skipped but still counted, so the cells after it keep their
      // places in the caller's buffer.
      if (text_cells::Inside(offset, 1)) copy(text_cells::At(base.segment, offset), index);
    }
}

void BiosScroll(bool up, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t n) {
  uint8_t page = bios::GetActivePage();
  // The BIOS reads a cell only at the cursor, so the cursor goes to the window's top left corner,
  // whose attribute fills the freed lines. It is not put back afterwards.
  bios::SetCursorPosition(page, uint8_t(top - 1), uint8_t(left - 1));
  uint8_t fill = bios::ReadCell(page).attribute;
  // To the BIOS, 0 lines means clearing the whole window, which is the result of scrolling by its
  // full height or more.
  uint8_t lines = n >= bottom - top + 1 ? 0 : uint8_t(n);
  auto scroll = up ? bios::ScrollUp : bios::ScrollDown;
  scroll(lines, fill, uint8_t(top - 1), uint8_t(left - 1), uint8_t(bottom - 1), uint8_t(right - 1));
}

// Moves the cells of each row by n within the rectangle; the characters of the n cells left
// behind become blanks, their attributes stay.
void Shift(bool toLeft, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t n) {
  PageBase base = PageAt(0);
  int32_t width = right - left + 1;
  if (width <= 0) return;
  // A count outside 1..width takes the whole width: nothing is moved and every character in the
  // row is blanked.
  if (n <= 0 || n > width) n = int16_t(width);
  for (int32_t r = top; r <= bottom; ++r) {
    int32_t first = RectOffset(base, r, left);
    int32_t moved = width - n;
    // For columns 10 to 19 shifted left by 3, the 7 cells from column 13 go to column 10, and
    // columns 17 to 19 are blanked.
    int32_t from = toLeft ? first + 2 * n : first;
    int32_t to = toLeft ? first : first + 2 * n;
    text_cells::Move(base.segment, from, to, moved);
    int32_t vacated = toLeft ? first + 2 * moved : first;
    for (int32_t i = 0; i < n; ++i) text_cells::PutCharacter(base.segment, vacated + 2 * i, kBlank);
  }
}

}  // namespace

void VidPrintAt(std::string_view text, int16_t row, int16_t col, int16_t attr, int16_t page, int16_t fast) {
  PrintCells(text, row, col, attr, page, fast, false);
}

void VidPrintTransparent(std::string_view text, int16_t row, int16_t col, int16_t attr, int16_t page,
                         int16_t fast) {
  PrintCells(text, row, col, attr, page, fast, true);
}

void VidSavePage(int16_t* cells, int16_t page, int16_t fast) {
  PageBase base = PageAt(page);
  // The wait is against snow on colour cards, so a monochrome adapter is read at full speed
  // whatever the caller asked.
  if (MonochromePort()) fast = 1;
  for (int32_t i = 0; i < kPageCells; ++i) {
    int32_t offset = base.offset + 2 * i;
    // Entries of `cells` from here on keep what the caller had in them.
    if (!text_cells::Inside(offset, 1)) break;
    CellAccess(fast, [&] {
      const uint8_t* cell = text_cells::At(base.segment, offset);
      cells[i] = int16_t(cell[0] | cell[1] << 8);
    });
  }
}

void VidSaveRect(void* dest, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t page,
                 int16_t fast) {
  auto* out = static_cast<uint8_t*>(dest);
  ForEachRectCell(top, left, bottom, right, page, [&](const uint8_t* cell, int32_t index) {
    CellAccess(fast, [&] {
      out[2 * index] = cell[0];
      out[2 * index + 1] = cell[1];
    });
  });
}

void VidRestoreRect(const void* source, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t page,
                    int16_t fast) {
  const auto* in = static_cast<const uint8_t*>(source);
  ForEachRectCell(top, left, bottom, right, page, [&](uint8_t* cell, int32_t index) {
    CellAccess(fast, [&] {
      cell[0] = in[2 * index];
      cell[1] = in[2 * index + 1];
    });
  });
}

void VidScrollUp(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t n) {
  BiosScroll(true, top, left, bottom, right, n);
}

void VidScrollDown(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t n) {
  BiosScroll(false, top, left, bottom, right, n);
}

void VidShiftLeft(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t n) {
  Shift(true, top, left, bottom, right, n);
}

void VidShiftRight(int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t n) {
  Shift(false, top, left, bottom, right, n);
}

// The BIOS call returns 1Ah in AL only where it is supported; -1 stands for true.
int16_t VidIsVga() { return bios::ReadDisplayCombination().al == 0x1A ? -1 : 0; }

// Our clock sleeps as long as n + 1 groups of 25 blanking starts last on a VGA.
void WaitRetraces(int16_t n) {
  if (n <= 0) return;
  // A count of 3 sleeps for (3 + 1) * 25 = 100 scan lines.
  timing::Sleep(timing::LinesToMicros((int64_t(n) + 1) * kLinesPerGroup));
}

int16_t DetectCpu() {
  // The order matters: each test tells one generation from all later ones and relies on the
  // earlier ones being ruled out. Processors after the 486 also report 486.
  if (cpu::PushSpStoresDecremented()) return 86;
  if (!cpu::CanSetFlagsBit14()) return 286;
  if (!cpu::CanToggleAlignmentCheck()) return 386;
  return 486;
}
