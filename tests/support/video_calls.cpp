/*
 * Sets up and reads back video state below the level of the programs, through the BIOS data area,
 * the CRTC, the DAC ports and the frame buffer. SetActivePage keeps the BIOS's record and the
 * hardware in step, while the DAC and pixel helpers touch only the hardware side.
 */
#include "tests/support/video_calls.h"

#include <algorithm>
#include <cstddef>

#include "platform/bios/data_area.h"
#include "platform/bios/video_screen.h"
#include "platform/machine/io.h"
#include "platform/machine/memory.h"
#include "platform/vga/crtc.h"
#include "platform/vga/frame_buffer.h"
#include "platform/vga/ports.h"
#include "platform/vga/vga.h"

namespace testing_support {
namespace {

constexpr uint32_t kTextMemoryBytes = 0x8000;  // what the text pages share

// As many whole pages as text memory holds, up to the BIOS's eight.
int PageCount() {
  uint16_t pageSize = bios::screen::PageSize();
  if (pageSize == 0) return 1;
  // Pages of 4096 bytes give 8, pages of 8192 bytes give 4.
  return std::clamp(int(kTextMemoryBytes / pageSize), 1, bios::screen::kMaxPages);
}

}  // namespace

void SetActivePage(uint8_t page) {
  namespace screen = bios::screen;
  if (screen::Graphics() || page >= PageCount()) return;
  uint16_t offset = uint16_t(page * screen::PageSize());
  mem::Poke(bda::kSegment, bda::kActivePage, page);
  mem::PokeWord(bda::kSegment, bda::kPageOffset, offset);
  // The data area holds the offset in bytes, but the CRTC counts character cells of two bytes:
  // byte offset 4096 becomes start address 2048.
  screen::WriteCrtcWord(vga::crtc::kStartAddressHigh, uint16_t(offset / 2));
  screen::ShowCursorOf(page);
}

void SetDacBlock(uint8_t first, uint16_t count, const uint8_t* rgb) {
  // The index is written once, because the DAC moves to the next entry by itself after three data
  // bytes.
  io::Out(vga::ports::kDacWriteIndex, first);
  for (size_t i = 0; i < size_t(count) * 3; ++i) io::Out(vga::ports::kDacData, rgb[i]);
}

void GetDacBlock(uint8_t first, uint16_t count, uint8_t* rgb) {
  io::Out(vga::ports::kDacReadIndex, first);
  for (size_t i = 0; i < size_t(count) * 3; ++i) rgb[i] = io::In(vga::ports::kDacData);
}

uint8_t GetPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= vga::Width() || y >= vga::Height()) return 0;
  return vga::frame_buffer::Pixels()[size_t(y) * size_t(vga::Width()) + size_t(x)];
}

}  // namespace testing_support
