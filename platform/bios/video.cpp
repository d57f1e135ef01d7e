// INT 10h: modes, cursor, the active page, fonts and the display combination.
// Scrolling is in video_scroll.cpp, character input and output in video_characters.cpp.
#include "platform/bios/video.h"

#include <algorithm>

#include "platform/bios/data_area.h"
#include "platform/bios/video_palettes.h"
#include "platform/bios/video_rom_fonts.h"
#include "platform/bios/video_screen.h"
#include "platform/machine/io.h"
#include "platform/machine/memory.h"
#include "platform/vga/crtc.h"
#include "platform/vga/font_plane.h"
#include "platform/vga/frame_buffer.h"
#include "platform/vga/modes.h"
#include "platform/vga/ports.h"
#include "platform/vga/vga.h"

namespace bios {
namespace {

constexpr uint8_t kKeepMemory = 0x80;
constexpr uint16_t kVesaKeepMemory = 0x8000;
constexpr uint8_t kMonochromeMode = 0x07;
constexpr uint8_t kMode13h = 0x13;
constexpr int kTextScanLines = 400;
// Text pages start on 2 KB boundaries, so the size of a page is rounded up to a multiple of this.
constexpr uint16_t kTextPageAlignment = 2048;
constexpr uint32_t kTextWindowBytes = 0x8000;

struct ModeData {
  uint8_t number;
  uint8_t columns, rows, charHeight;
  uint16_t pageSize;
};
// Graphics modes count in character cells too: 320x200 with 8x8 characters gives the 40 columns
// and 25 rows of mode 13h.
const ModeData kModeData[] = {
    {0x03, 80, 25, 16, 4096},
    {0x07, 80, 25, 16, 4096},
    {0x12, 80, 30, 16, 640 * 480 / 8},
    {0x13, 40, 25, 8, 320 * 200},
};

struct VesaMode {
  uint16_t number;
  int width, height;
};
const VesaMode kVesaModes[] = {{0x100, 640, 400}, {0x101, 640, 480}, {0x103, 800, 600}, {0x105, 1024, 768}};

bool Monochrome() { return vga::CurrentCard().monochrome; }

void PokeWord(uint16_t offset, uint16_t value) { mem::PokeWord(bda::kSegment, offset, value); }
void PokeByte(uint16_t offset, uint8_t value) { mem::Poke(bda::kSegment, offset, value); }

// The DAC steps to the next entry after three data writes, so one index write serves the whole
// run; rgb must hold count * 3 bytes.
void WriteDac(uint8_t first, uint16_t count, const uint8_t* rgb) {
  io::Out(vga::ports::kDacWriteIndex, first);
  for (size_t i = 0; i < size_t(count) * 3; ++i) io::Out(vga::ports::kDacData, rgb[i]);
}

// Glyphs that would land past character 255 are dropped. Only bytesPerChar rows of a slot are
// written; the rows below keep what they held.
void LoadGlyphs(const uint8_t* glyphs, int bytesPerChar, int block, int first, int count) {
  for (int i = 0; i < count && first + i < 256; ++i)
    std::copy_n(glyphs + size_t(i) * size_t(bytesPerChar), bytesPerChar,
                vga::font_plane::WritableGlyph(block, uint8_t(first + i)));
}

// For example, 80x25 needs 4000 bytes and gets 4096, while 80x50 needs 8000 and gets 8192.
uint16_t TextPageSize(int columns, int rows) {
  int bytes = columns * rows * 2;
  return uint16_t((bytes + kTextPageAlignment - 1) / kTextPageAlignment * kTextPageAlignment);
}

// The data area and the cursor after any mode set: page 0 shown, every cursor at the top left.
void StoreModeData(uint8_t number, int columns, int rows, int charHeight, uint16_t pageSize) {
  screen::CountModeSet();
  PokeByte(bda::kVideoMode, number);
  PokeWord(bda::kColumns, uint16_t(columns));
  PokeWord(bda::kPageSize, pageSize);
  PokeWord(bda::kPageOffset, 0);
  for (uint8_t page = 0; page < screen::kMaxPages; ++page) screen::StoreCursor(page, {0, 0});
  PokeByte(bda::kActivePage, 0);
  PokeByte(bda::kRowsMinusOne, uint8_t(rows - 1));
  PokeWord(bda::kCharHeight, uint16_t(charHeight));
  // The shape is read back from the CRTC, so the card must already be in the new mode when this
  // runs.
  PokeWord(bda::kCursorShape,
           uint16_t(vga::crtc::Register(vga::crtc::kCursorStart) << 8 | vga::crtc::Register(vga::crtc::kCursorEnd)));
}

void ClearTextMemory(uint32_t base) {
  uint8_t* text = mem::Ram(base);
  // Clears the whole 32 KB window, not just page 0, so the other pages come up blank as well.
  for (uint32_t i = 0; i < kTextWindowBytes; i += 2) {
    text[i] = ' ';
    text[i + 1] = 0x07;
  }
}

// Character height change of 1110h and 1112h: the cell height, the rows that fit in the 400
// scan lines, the cursor at the bottom two lines of a cell, and the data area to match.
void AdjustToCharHeight(int height) {
  namespace crtc = vga::crtc;
  int rows = kTextScanLines / height;
  int lastLine = rows * height - 1;
  screen::WriteCrtc(crtc::kMaximumScanLine,
                    uint8_t((crtc::Register(crtc::kMaximumScanLine) & 0xE0) | (height - 1)));
  screen::WriteCrtc(crtc::kVerticalDisplayEnd, uint8_t(lastLine));
  // The last line has more than 8 bits: its bit 8 goes to bit 1 of the overflow register and its
  // bit 9 to bit 6. For 399 (18Fh) the display end register gets 8Fh and overflow bit 1 is set.
  screen::WriteCrtc(crtc::kOverflow, uint8_t((crtc::Register(crtc::kOverflow) & ~0x42) | (lastLine >> 7 & 0x02) |
                                             (lastLine >> 3 & 0x40)));
  PokeByte(bda::kRowsMinusOne, uint8_t(rows - 1));
  PokeWord(bda::kCharHeight, uint16_t(height));
  PokeWord(bda::kPageSize, TextPageSize(screen::Columns(), rows));
  SetCursorShape(uint8_t(std::max(height - 2, 0)), uint8_t(height - 1));
}

}  // namespace

// An unknown mode, or one for the other kind of card, returns before the data area, font, palette
// or display memory is touched.
void SetVideoMode(uint8_t mode) {
  uint8_t number = mode & ~kKeepMemory;
  if ((number == kMonochromeMode) != Monochrome()) return;
  const ModeData* data = nullptr;
  for (const auto& d : kModeData)
    if (d.number == number) data = &d;
  if (!data || !vga::SetStandardMode(number)) return;
  // Must come before the CRTC writes below, because WriteCrtc takes its port from the data area.
  PokeWord(bda::kCrtcPort, vga::crtc::IndexPort());
  // A text mode set also undoes an earlier font change: block 0 gets all 256 glyphs of the 8x16
  // font again.
  if (!vga::InGraphicsMode()) LoadGlyphs(rom_fonts::ForHeight(16), 16, 0, 0, 256);
  if (!Monochrome()) {
    const auto& palette = number == kMode13h ? palettes::Default256() : palettes::Ega();
    WriteDac(0, 256, palette.data());
  }
  if (!(mode & kKeepMemory)) {
    if (vga::InGraphicsMode()) {
      vga::frame_buffer::Clear();
    } else {
      ClearTextMemory(Monochrome() ? 0xB0000 : 0xB8000);
    }
  }
  StoreModeData(number, data->columns, data->rows, data->charHeight, data->pageSize);
  // Makes the card display from the start of memory, matching the page offset of 0 just stored.
  // The cursor comes last because its address is worked out from the stored columns and page.
  screen::WriteCrtcWord(vga::crtc::kStartAddressHigh, 0);
  screen::ShowCursorOf(0);
}

bool SetVesaMode(uint16_t mode) {
  for (const auto& vesa : kVesaModes) {
    // Only bit 15 is masked off, so 8101h matches 101h, while a request with any other extra bit
    // finds no entry and returns false.
    if (vesa.number != (mode & ~kVesaKeepMemory)) continue;
    if (!vga::SetLinearMode(vesa.width, vesa.height)) return false;
    WriteDac(0, 256, palettes::Default256().data());
    if (!(mode & kVesaKeepMemory)) vga::frame_buffer::Clear();
    // The mode byte is written back unchanged, so GetVideoMode still reports the last standard
    // mode. Text size assumes 8x16 characters: 800x600 gives 100 columns and 37 rows.
    StoreModeData(mem::Peek(bda::kSegment, bda::kVideoMode), vesa.width / 8, vesa.height / 16, 16, 0);
    return true;
  }
  return false;
}

uint8_t GetVideoMode() { return mem::Peek(bda::kSegment, bda::kVideoMode); }
uint8_t GetColumns() { return uint8_t(screen::Columns()); }
uint8_t GetActivePage() { return screen::ActivePage(); }

void SetCursorShape(uint8_t startLine, uint8_t endLine) {
  namespace crtc = vga::crtc;
  uint16_t shape = uint16_t(startLine << 8 | endLine);
  // The data area keeps the bytes as given, the CRTC only the bits used here: bit 5 of the start
  // line, which hides the cursor, survives the mask.
  uint8_t start = startLine & 0x3F, end = endLine & 0x1F;
  uint16_t port = screen::DataWord(bda::kCrtcPort);
  // Programs set the shape before every cursor move. When it stands already, only the CRTC
  // index is left where the full write would leave it.
  if (screen::DataWord(bda::kCursorShape) == shape && port == crtc::IndexPort() &&
      crtc::Register(crtc::kCursorStart) == start && crtc::Register(crtc::kCursorEnd) == end) {
    io::Out(port, crtc::kCursorEnd);
    return;
  }
  PokeWord(bda::kCursorShape, shape);
  screen::WriteCrtc(crtc::kCursorStart, start);
  screen::WriteCrtc(crtc::kCursorEnd, end);
}

void SetCursorPosition(uint8_t page, uint8_t row, uint8_t col) {
  // Without this check StoreCursor would wrap the number and move the cursor of another page.
  if (page >= screen::kMaxPages) return;
  screen::StoreCursor(page, {row, col});
  screen::ShowCursorOf(page);
}

// All pages share one cursor shape; only the position belongs to the page.
CursorInfo GetCursor(uint8_t page) {
  screen::Position p = screen::Cursor(page);
  uint16_t shape = mem::PeekWord(bda::kSegment, bda::kCursorShape);
  return {p.row, p.col, uint8_t(shape >> 8), uint8_t(shape)};
}

void LoadUserFont(const uint8_t* glyphs, uint8_t bytesPerChar, uint8_t block, uint16_t count, uint16_t first) {
  // A height of 0 would divide by zero in AdjustToCharHeight, and one above the slot size would
  // spill into the next glyph.
  bool usable = glyphs && bytesPerChar > 0 && bytesPerChar <= vga::font_plane::kSlotBytes && block <= 7 && first <= 255;
  if (!usable || screen::Graphics()) return;
  LoadGlyphs(glyphs, bytesPerChar, block, first, count);
  // The screen takes the new height whichever block was loaded.
  AdjustToCharHeight(bytesPerChar);
}

void Load8x8Font() {
  if (screen::Graphics() || Monochrome()) return;
  LoadGlyphs(rom_fonts::ForHeight(8), 8, 0, 0, 256);
  AdjustToCharHeight(8);
}

DisplayCombination ReadDisplayCombination() {
  // The monochrome adapter's BIOS predates the function and leaves the registers alone.
  if (Monochrome()) return {0x12, 0x00};
  return {0x1A, 0x08};
}

void ResetVideo() {
  PokeWord(bda::kCrtcPort, vga::crtc::IndexPort());
  // The mode has to suit the card, since SetVideoMode ignores mode 7 on a colour card and the
  // others on a monochrome one.
  SetVideoMode(Monochrome() ? kMonochromeMode : 0x03);
}

}  // namespace bios
