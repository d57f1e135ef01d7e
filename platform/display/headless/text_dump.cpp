/*
 * Gives the screen as text: a single line with the size in a graphics mode, otherwise the
 * characters as UTF-8 rows, a blank line, and the attributes as rows of two hex digits a cell. The
 * layout comes from the BIOS data area.
 */
#include <cstdio>

#include "platform/bios/data_area.h"
#include "platform/display/common/cp437.h"
#include "platform/display/headless/headless.h"
#include "platform/machine/memory.h"
#include "platform/vga/ports.h"

namespace headless {
namespace {

// Text memory as the CRTC sees it: 32 KiB that page offsets wrap around in.
constexpr uint32_t kTextWindow = 0x8000;

}  // namespace

std::string TextDump() {
  if (vga::InGraphicsMode()) return "graphics " + std::to_string(vga::Width()) + "x" + std::to_string(vga::Height()) + "\n";

  bool mono = mem::PeekWord(bda::kSegment, bda::kCrtcPort) == vga::ports::kMonochromeCrtcIndex;
  const uint8_t* text = mem::Ram(mono ? 0xB0000 : 0xB8000);
  uint32_t page = mem::PeekWord(bda::kSegment, bda::kPageOffset);
  int columns = mem::PeekWord(bda::kSegment, bda::kColumns);
  if (columns == 0) columns = 80;
  int rows = mem::Peek(bda::kSegment, bda::kRowsMinusOne) + 1;
  // A cell is two bytes, character then attribute. With 80 columns and a page offset of 4096, row
  // 1, column 0 lies at 4096 + 160 = 4256; an offset of 0x8000 comes back to 0.
  auto cell = [&](int row, int col) { return text + (page + uint32_t(row * columns + col) * 2) % kTextWindow; };

  std::string dump;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columns; ++col) dump += cp437::ToUtf8(cell(row, col)[0]);
    dump += '\n';
  }
  dump += '\n';
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columns; ++col) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", cell(row, col)[1]);
      dump += hex;
    }
    dump += '\n';
  }
  return dump;
}

}  // namespace headless
