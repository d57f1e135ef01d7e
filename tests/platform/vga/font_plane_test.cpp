// Saving and loading the text font through A000:0000 with the splash driver's register sequence.
#include <gtest/gtest.h>

#include <vector>

#include "platform/bios/video.h"
#include "platform/machine/io.h"
#include "platform/machine/memory.h"
#include "platform/vga/memory_window.h"
#include "platform/vga/vga.h"
#include "resources/platform/embedded.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/video_calls.h"

namespace {

using testing_support::MachineTest;

// Each pair writes a register index and then its value. Together they direct writes and reads to
// plane 2, turn off the odd/even addressing of text mode, and place the memory window at A000h.
void OpenFontPlane() {
  io::Out(0x3C4, 0x02), io::Out(0x3C5, 0x04);
  io::Out(0x3C4, 0x04), io::Out(0x3C5, 0x07);
  io::Out(0x3CE, 0x04), io::Out(0x3CF, 0x02);
  io::Out(0x3CE, 0x05), io::Out(0x3CF, 0x00);
  io::Out(0x3CE, 0x06), io::Out(0x3CF, 0x04);
}

// Goes back to text mode's arrangement: writes to planes 0 and 1, odd/even addressing, and the
// window at B800h. Without this, character and attribute bytes would not reach their planes.
void CloseFontPlane() {
  io::Out(0x3CE, 0x04), io::Out(0x3CF, 0x01);
  io::Out(0x3CE, 0x06), io::Out(0x3CF, 0x0E);
  io::Out(0x3CE, 0x05), io::Out(0x3CF, 0x10);
  io::Out(0x3C4, 0x02), io::Out(0x3C5, 0x03);
  io::Out(0x3C4, 0x04), io::Out(0x3C5, 0x03);
}

// 8192 bytes are 256 characters of 32 bytes each. The copy has to sit between opening and closing,
// since otherwise A000 is plain memory and not the font.
std::vector<uint8_t> SaveFont() {
  OpenFontPlane();
  std::vector<uint8_t> font(8192);
  mem::CopyOut(font.data(), 0xA000, 0, font.size());
  CloseFontPlane();
  return font;
}

// Copies as many bytes as it is given, from the first character on; the tests pass a whole
// 8192-byte font from SaveFont.
void LoadFont(const std::vector<uint8_t>& font) {
  OpenFontPlane();
  mem::CopyIn(0xA000, 0, font.data(), font.size());
  CloseFontPlane();
}

// Pixel (x, y) of the frame, as red, green, blue.
uint32_t Rgb(const vga::Frame& f, int x, int y) {
  // Rows follow one another without padding, four bytes a pixel.
  const uint8_t* p = &f.rgba[(size_t(y) * size_t(f.width) + size_t(x)) * 4];
  return uint32_t(p[0] << 16 | p[1] << 8 | p[2]);
}

TEST_F(MachineTest, FontPlaneSequenceMapsAndUnmapsPlaneTwo) {
  EXPECT_FALSE(vga::FontPlaneMapped());
  OpenFontPlane();
  EXPECT_TRUE(vga::FontPlaneMapped());
  CloseFontPlane();
  EXPECT_FALSE(vga::FontPlaneMapped());
}

TEST_F(MachineTest, SavedFontIsTheRomFontInThirtyTwoByteSlots) {
  resources::Blob rom = resources::platform::Find("rom8x16.bin");
  ASSERT_EQ(rom.size, 4096u);
  std::vector<uint8_t> font = SaveFont();
  for (int c : {int('A'), 0xC4, 0xDB})
    for (int row = 0; row < 16; ++row) {
      // The ROM packs 16 bytes a glyph, while the plane has a slot of 32: 'A' (65) starts at byte
      // 1040 in the ROM and at 2080 in the plane. The second half of the slot stays zero.
      EXPECT_EQ(font[size_t(c) * 32 + size_t(row)], rom.data[c * 16 + row]) << c << " row " << row;
      EXPECT_EQ(font[size_t(c) * 32 + 16 + size_t(row)], 0);
    }
  // The same offset as the first row of 'A', but with the plane unmapped, so the font saved
  // afterwards must not contain the 0x99.
  mem::Poke(0xA000, 0x41 * 32, 0x99);
  EXPECT_EQ(mem::Peek(0xA000, 0x41 * 32), 0x99) << "outside the sequence A000 is plain memory";
  EXPECT_EQ(SaveFont()[0x41 * 32], font[0x41 * 32]);
}

TEST_F(MachineTest, LoadedFontShowsAndRestoringBringsTheOldGlyphsBack) {
  std::vector<uint8_t> saved = SaveFont();
  std::vector<uint8_t> solid = saved;
  for (int row = 0; row < 16; ++row) solid[size_t('A') * 32 + size_t(row)] = 0xFF;
  mem::Ram(0xB8000)[0] = 'A';
  // White on black, so a set font bit shows as FFFFFF and a clear one as 0.
  mem::Ram(0xB8000)[1] = 0x0F;
  LoadFont(solid);
  vga::Frame frame;
  vga::RenderFrame(frame);
  EXPECT_EQ(Rgb(frame, 0, 0), 0xFFFFFFu);
  // The last column and row that come from the font; column 8 is the ninth, which the font has no
  // bits for.
  EXPECT_EQ(Rgb(frame, 7, 15), 0xFFFFFFu);
  EXPECT_EQ(Rgb(frame, 8, 0), 0u) << "'A' is no line-drawing character: its ninth column is background";
  LoadFont(saved);
  EXPECT_EQ(SaveFont(), saved);
  vga::RenderFrame(frame);
  // The top left pixel of the original 'A' is blank, so black here means that the solid block is
  // gone.
  EXPECT_EQ(Rgb(frame, 0, 0), 0u);
}

TEST_F(MachineTest, Mode13hFrameIsPlainMemoryAtA000) {
  bios::SetVideoMode(0x13);
  // Row 5, column 7 is offset 1607, one byte a pixel. Checked in both directions: memory to pixel
  // here, and pixel to memory below, where (319, 199) is the last byte, 63999.
  mem::Poke(0xA000, 320 * 5 + 7, 0x2C);
  EXPECT_EQ(testing_support::GetPixel(7, 5), 0x2C);
  vga::PutPixel(319, 199, 0x99);
  EXPECT_EQ(mem::Peek(0xA000, 63999), 0x99);
}

}  // namespace
