/*
 * Reads the emulated text screen straight from video memory, as character and attribute pairs. The
 * address is worked out afresh for each cell from the BIOS data area, so it follows changes of
 * mode and page.
 */
#include "tests/support/screen.h"

#include "platform/bios/data_area.h"
#include "platform/machine/memory.h"

namespace screen {
namespace {

uint32_t CellAddress(int row, int col, int page) {
  bool mono = mem::PeekWord(bda::kSegment, bda::kCrtcPort) == 0x3B4;
  uint32_t base = mono ? 0xB0000 : 0xB8000;
  uint16_t columns = mem::PeekWord(bda::kSegment, bda::kColumns);
  // A negative page takes the offset of the page being shown; otherwise the page number is
  // multiplied by the page size. With 80 columns, row 2 column 3 lies (80 + 2) * 2 = 164 bytes
  // into its page.
  uint32_t pageOffset = page < 0 ? mem::PeekWord(bda::kSegment, bda::kPageOffset)
                                 : uint32_t(page) * mem::PeekWord(bda::kSegment, bda::kPageSize);
  return base + pageOffset + (uint32_t(row - 1) * columns + uint32_t(col - 1)) * 2;
}

int Rows() { return mem::Peek(bda::kSegment, bda::kRowsMinusOne) + 1; }

}  // namespace

std::string Row(int row, int page) {
  std::string text;
  for (int col = 1; col <= 80; ++col) text += char(Char(row, col, page));
  return text;
}

uint8_t Char(int row, int col, int page) { return *mem::Ram(CellAddress(row, col, page)); }
uint8_t Attr(int row, int col, int page) { return *mem::Ram(CellAddress(row, col, page) + 1); }

std::string Dump(int page) {
  std::string out;
  for (int row = 1; row <= Rows(); ++row) {
    // Without the unsigned cast, characters from 128 up could count as negative and turn into
    // dots.
    for (char c : Row(row, page)) out += (static_cast<unsigned char>(c) < 32 ? '.' : c);
    out += '\n';
  }
  return out;
}

}  // namespace screen
