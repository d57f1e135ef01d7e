// The INT 10h services as the viewer uses them: scrolling, cells, cursor, pages, modes, fonts.
#include <gtest/gtest.h>

#include <vector>

#include "platform/bios/data_area.h"
#include "platform/bios/video.h"
#include "platform/machine/io.h"
#include "platform/machine/memory.h"
#include "platform/vga/vga.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "tests/support/video_calls.h"

namespace {

using testing_support::MachineTest;

// Reads the BIOS data area directly, so that what the services record there is checked apart from
// what they return.
uint16_t BdaWord(uint16_t offset) { return mem::PeekWord(bda::kSegment, offset); }
uint8_t BdaByte(uint16_t offset) { return mem::Peek(bda::kSegment, offset); }

// Reads a CRTC register through the port named in the data area, which makes it work for both
// kinds of card. It leaves the CRTC's index at `index`, so a test that looks at the index must do
// so before calling this.
uint8_t Crtc(uint8_t index) {
  uint16_t port = BdaWord(bda::kCrtcPort);
  io::Out(port, index);
  return io::In(uint16_t(port + 1));
}

// Every cell of the page gets a character naming its row and the attribute 07h.
void FillPageByRow(int page) {
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      // Pages lie 4096 bytes apart, which holds for 25 lines only. Row 2, column 1 of page 1 is at
      // B8000h + 1000h + A0h = B90A0h.
      uint8_t* cell = mem::Ram(0xB8000 + uint32_t(page) * 4096 + uint32_t((row - 1) * 80 + col - 1) * 2);
      cell[0] = uint8_t('A' + row - 1);
      cell[1] = 0x07;
    }
}

struct ScrollCase {
  const char* name;
  bool up;
  // A count of 0, or one that reaches the window's height, clears the whole window.
  uint8_t lines;
  // What rows 3..6 (1-based) of the window hold afterwards: the letter of their source row, or ' '.
  const char* rows;
};

class ScrollTest : public MachineTest, public ::testing::WithParamInterface<ScrollCase> {};

// Window rows 3-6, columns 4-11 (BIOS 2..5, 3..10), fill attribute 1Fh.
TEST_P(ScrollTest, MovesOrClearsTheWindowOnly) {
  const ScrollCase& c = GetParam();
  FillPageByRow(0);
  if (c.up) {
    // The corners are given as top, left, bottom, right, counted from 0 and inclusive.
    bios::ScrollUp(c.lines, 0x1F, 2, 3, 5, 10);
  } else {
    bios::ScrollDown(c.lines, 0x1F, 2, 3, 5, 10);
  }
  for (int i = 0; i < 4; ++i) {
    int row = 3 + i;
    // Only rows that were opened up get the fill attribute; moved rows bring their own 07h along.
    bool blank = c.rows[i] == ' ';
    for (int col = 4; col <= 11; ++col) {
      EXPECT_EQ(screen::Char(row, col), uint8_t(c.rows[i])) << "row " << row << " col " << col;
      EXPECT_EQ(screen::Attr(row, col), blank ? 0x1F : 0x07) << "row " << row << " col " << col;
    }
    // The columns just beside the window keep their rows' letters.
    EXPECT_EQ(screen::Char(row, 3), 'A' + row - 1);
    EXPECT_EQ(screen::Char(row, 12), 'A' + row - 1);
  }
  // So do the rows just above and below it.
  EXPECT_EQ(screen::Char(2, 5), 'B');
  EXPECT_EQ(screen::Char(7, 5), 'G');
}

// The window starts as C, D, E, F. Up by one gives D, E, F and a blank row; down by two gives two
// blank rows, then C and D.
INSTANTIATE_TEST_SUITE_P(Counts, ScrollTest,
                         ::testing::Values(ScrollCase{"UpZeroClears", true, 0, "    "},
                                           ScrollCase{"UpHeightClears", true, 4, "    "},
                                           ScrollCase{"UpBeyondHeightClears", true, 9, "    "},
                                           ScrollCase{"UpOne", true, 1, "DEF "},
                                           ScrollCase{"UpThree", true, 3, "F   "},
                                           ScrollCase{"DownZeroClears", false, 0, "    "},
                                           ScrollCase{"DownBeyondHeightClears", false, 200, "    "},
                                           ScrollCase{"DownOne", false, 1, " CDE"},
                                           ScrollCase{"DownTwo", false, 2, "  CD"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MachineTest, ScrollWorksOnTheActivePageAndClipsToTheScreen) {
  for (int page = 0; page < 3; ++page) FillPageByRow(page);
  testing_support::SetActivePage(1);
  // The bottom and right edges lie far outside and must be cut to row 24 and column 79. Without
  // the cut the clearing would run on into page 2.
  bios::ScrollUp(0, 0x4E, 0, 0, 200, 200);
  // The last cell of page 0 and the first of page 2 are the direct neighbours of page 1 in memory.
  EXPECT_EQ(screen::Char(25, 80, 0), 'Y');
  EXPECT_EQ(screen::Char(1, 1, 2), 'A') << "the scroll ran past the page";
  for (int row : {1, 25})
    for (int col : {1, 80}) {
      EXPECT_EQ(screen::Char(row, col, 1), ' ');
      EXPECT_EQ(screen::Attr(row, col, 1), 0x4E);
    }
}

// A window of whole rows, as a line feed at the bottom of the viewer's window scrolls it.
TEST_F(MachineTest, WholeRowWindowsScrollEveryCell) {
  for (bool up : {true, false}) {
    FillPageByRow(0);
    (up ? bios::ScrollUp : bios::ScrollDown)(2, 0x1F, 1, 0, 23, 79);
    for (int row = 1; row <= 25; ++row) {
      int from = up ? row + 2 : row - 2;
      // `blank` is also true for one of the outside rows, which is why `outside` is tested first
      // below. Scrolling up by two, row 2 takes the D of row 4, and rows 23 and 24 become blank.
      bool outside = row == 1 || row == 25, blank = up ? row >= 23 : row <= 3;
      uint8_t expected = outside ? uint8_t('A' + row - 1) : blank ? uint8_t(' ') : uint8_t('A' + from - 1);
      for (int col : {1, 40, 80}) {
        EXPECT_EQ(screen::Char(row, col), expected) << (up ? "up" : "down") << " row " << row << " col " << col;
        EXPECT_EQ(screen::Attr(row, col), !outside && blank ? 0x1F : 0x07) << "row " << row << " col " << col;
      }
    }
  }
}

TEST_F(MachineTest, ReadCellReadsUnderThatPagesCursor) {
  FillPageByRow(0);
  FillPageByRow(1);
  // Written straight into page 1 at row 3, column 4, with a character and attribute that
  // FillPageByRow never uses.
  mem::Ram(0xB8000 + 4096 + (3 * 80 + 4) * 2)[0] = 0xB1;
  mem::Ram(0xB8000 + 4096 + (3 * 80 + 4) * 2)[1] = 0x9C;
  bios::SetCursorPosition(1, 3, 4);
  // Each page has its own cursor. Moving the one of page 0 must not change where page 1 is read.
  bios::SetCursorPosition(0, 7, 0);
  EXPECT_EQ(bios::ReadCell(1).character, 0xB1);
  EXPECT_EQ(bios::ReadCell(1).attribute, 0x9C);
  // Row 7 counted from 0 holds the eighth letter.
  EXPECT_EQ(bios::ReadCell(0).character, 'H');
  EXPECT_EQ(bios::GetCursor(1).row, 3);
  EXPECT_EQ(bios::GetCursor(1).col, 4);
}

TEST_F(MachineTest, CursorShapeReachesTheCrtcAndTheDataArea) {
  bios::SetCursorShape(12, 13);
  EXPECT_EQ(Crtc(0x0A), 12);
  EXPECT_EQ(Crtc(0x0B), 13);
  // The start line is in the high byte and the end line in the low one.
  EXPECT_EQ(BdaWord(bda::kCursorShape), 0x0C0D);
  // Bit 5 of the start line switches the cursor off, so it has to reach the CRTC and be reported
  // back rather than be masked away.
  bios::SetCursorShape(0x20, 0x00);
  EXPECT_EQ(Crtc(0x0A) & 0x20, 0x20);
  EXPECT_EQ(bios::GetCursor(0).startLine, 0x20);
}

// Programs set the same shape before every cursor move: each call must leave the CRTC and the data
// area as the first one did, whatever was changed in between behind the BIOS's back.
TEST_F(MachineTest, RepeatedCursorShapesLeaveTheSameCrtc) {
  uint16_t port = BdaWord(bda::kCrtcPort);
  bios::SetCursorShape(12, 13);
  // Read before any call of Crtc, which would select another register.
  EXPECT_EQ(io::In(port), 0x0B) << "the index after the shape's last register";
  io::Out(port, 0x0E);
  bios::SetCursorShape(12, 13);
  EXPECT_EQ(io::In(port), 0x0B);
  // Changes the start line in the CRTC itself, while the data area still holds the old shape.
  // Comparing with the data area alone would not notice that the register has to be written again.
  io::Out(port, 0x0A);
  io::Out(uint16_t(port + 1), 0x05);
  bios::SetCursorShape(12, 13);
  EXPECT_EQ(Crtc(0x0A), 12);
  // Now the other way round: the CRTC is right and the data area is wrong.
  mem::PokeWord(bda::kSegment, bda::kCursorShape, 0x0607);
  bios::SetCursorShape(12, 13);
  EXPECT_EQ(BdaWord(bda::kCursorShape), 0x0C0D);
  EXPECT_EQ(Crtc(0x0B), 13);
  // A data area naming a port with no CRTC behind it: the shape reaches the data area only.
  mem::PokeWord(bda::kSegment, bda::kCrtcPort, 0x3B4);
  // Called twice, so that a repeated shape is also tried with no CRTC at the port.
  bios::SetCursorShape(6, 7);
  bios::SetCursorShape(6, 7);
  EXPECT_EQ(BdaWord(bda::kCursorShape), 0x0607);
  mem::PokeWord(bda::kSegment, bda::kCrtcPort, port);
  // The real CRTC still has the shape from before, as nothing was sent to it in the meantime.
  EXPECT_EQ(Crtc(0x0A), 12);
}

TEST_F(MachineTest, CursorPositionMovesTheHardwareCursorOnlyForTheShownPage) {
  bios::SetCursorPosition(0, 2, 5);
  // The CRTC counts in cells and not bytes, so row 2, column 5 is 165.
  EXPECT_EQ(Crtc(0x0E) << 8 | Crtc(0x0F), 2 * 80 + 5);
  // Page 3 is not shown, so its position is only remembered.
  bios::SetCursorPosition(3, 10, 10);
  EXPECT_EQ(Crtc(0x0E) << 8 | Crtc(0x0F), 2 * 80 + 5);
  testing_support::SetActivePage(3);
  // Showing the page brings out its remembered cursor. The address counts from the start of text
  // memory: 6144 cells for three pages and 810 within the page make 6954.
  EXPECT_EQ(Crtc(0x0E) << 8 | Crtc(0x0F), 3 * 4096 / 2 + 10 * 80 + 10);
}

struct GeometryCase {
  const char* name;
  bool fiftyLines;
  uint16_t pageSize;
  uint8_t rowsMinusOne;
  uint16_t charHeight;
  uint8_t lastPage;
};

class PageGeometryTest : public MachineTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(PageGeometryTest, PageSizeAndOffsets) {
  const GeometryCase& c = GetParam();
  // The machine starts with 25 lines; the 8-line font doubles them on the same 400 scan lines.
  if (c.fiftyLines) bios::Load8x8Font();
  EXPECT_EQ(BdaWord(bda::kPageSize), c.pageSize);
  EXPECT_EQ(BdaByte(bda::kRowsMinusOne), c.rowsMinusOne);
  EXPECT_EQ(BdaWord(bda::kCharHeight), c.charHeight);
  EXPECT_EQ(BdaWord(bda::kColumns), 80);
  EXPECT_EQ(BdaWord(bda::kPageOffset), 0);
  testing_support::SetActivePage(1);
  EXPECT_EQ(bios::GetActivePage(), 1);
  EXPECT_EQ(BdaWord(bda::kPageOffset), c.pageSize);
  // The data area holds the page's offset in bytes and the CRTC the same place in cells, hence the
  // half: 2048 for page 1 with 25 lines.
  EXPECT_EQ(Crtc(0x0C) << 8 | Crtc(0x0D), c.pageSize / 2);
  testing_support::SetActivePage(c.lastPage);
  EXPECT_EQ(BdaWord(bda::kPageOffset), c.lastPage * c.pageSize);
  // The page after the last would start at 8 * 4096 or 4 * 8192, both 32768, which is the end of
  // the 32 KB of text memory.
  testing_support::SetActivePage(uint8_t(c.lastPage + 1));
  EXPECT_EQ(bios::GetActivePage(), c.lastPage) << "a page beyond text memory is refused";
  // The low five bits hold the last scan line of a character, one less than its height.
  EXPECT_EQ(Crtc(0x09) & 0x1F, c.charHeight - 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, PageGeometryTest,
                         ::testing::Values(GeometryCase{"Text80x25", false, 4096, 24, 16, 7},
                                           GeometryCase{"Text80x50", true, 8192, 49, 8, 3}),
                         [](const auto& info) { return info.param.name; });

struct AdapterCase {
  const char* name;
  bool monochrome;
  uint8_t mode;
  uint16_t crtcPort;
  uint32_t textMemory;
  bool vga;
};

class AdapterTest : public MachineTest, public ::testing::WithParamInterface<AdapterCase> {};

TEST_P(AdapterTest, ModeCrtcTextMemoryAndDisplayCombination) {
  const AdapterCase& c = GetParam();
  pc::Config config = testing_support::VirtualConfig();
  config.monochromeCard = c.monochrome;
  Reset(config);
  EXPECT_EQ(bios::GetVideoMode(), c.mode);
  EXPECT_EQ(BdaWord(bda::kCrtcPort), c.crtcPort);
  EXPECT_EQ(mem::Ram(c.textMemory)[0], ' ');
  EXPECT_EQ(mem::Ram(c.textMemory)[1], 0x07);
  bios::DisplayCombination dc = bios::ReadDisplayCombination();
  // AL comes back as 1Ah only where the service exists, so this is how a program tells a VGA from
  // an older card. BL 08h then stands for a VGA with a colour monitor.
  EXPECT_EQ(dc.al == 0x1A, c.vga);
  if (c.vga) {
    EXPECT_EQ(dc.bl, 0x08);
  }
  // The other adapter's mode is refused.
  bios::SetVideoMode(c.monochrome ? 0x03 : 0x07);
  EXPECT_EQ(bios::GetVideoMode(), c.mode);
  // The CRTC answers at its own port only.
  io::Out(c.crtcPort, 0x0F);
  io::Out(uint16_t(c.crtcPort + 1), 0x42);
  // The index is selected again, so the value is read back from the chosen register and not from a
  // leftover state.
  io::Out(c.crtcPort, 0x0F);
  EXPECT_EQ(io::In(uint16_t(c.crtcPort + 1)), 0x42);
  uint16_t other = c.monochrome ? 0x3D4 : 0x3B4;
  io::Out(other, 0x0F);
  // A port with nothing behind it reads as FFh.
  EXPECT_EQ(io::In(uint16_t(other + 1)), 0xFF);
}

INSTANTIATE_TEST_SUITE_P(Cards, AdapterTest,
                         ::testing::Values(AdapterCase{"Colour", false, 0x03, 0x3D4, 0xB8000, true},
                                           AdapterCase{"Monochrome", true, 0x07, 0x3B4, 0xB0000, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MachineTest, ModeSetClearsMemoryUnlessBitSevenAndResetsTheDataArea) {
  mem::Ram(0xB8000)[0] = 'X';
  testing_support::SetActivePage(2);
  bios::SetCursorPosition(2, 5, 5);
  // Bit 7 asks for mode 3 without clearing the memory. It is not part of the mode number, so the
  // mode reads back as 03h.
  bios::SetVideoMode(0x83);
  EXPECT_EQ(mem::Ram(0xB8000)[0], 'X');
  EXPECT_EQ(bios::GetVideoMode(), 0x03);
  EXPECT_EQ(bios::GetActivePage(), 0);
  // The cursors of all pages go back to the top left, even when the text stays.
  EXPECT_EQ(bios::GetCursor(2).row, 0);
  bios::SetVideoMode(0x03);
  EXPECT_EQ(mem::Ram(0xB8000)[0], ' ');
}

TEST_F(MachineTest, GraphicsModesSetTheirGeometry) {
  bios::SetVideoMode(0x12);
  EXPECT_TRUE(vga::InGraphicsMode());
  EXPECT_EQ(vga::Width(), 640);
  EXPECT_EQ(vga::Height(), 480);
  // 480 lines of 16-line characters are 30 rows, stored as one less.
  EXPECT_EQ(BdaByte(bda::kRowsMinusOne), 29);
  bios::SetVideoMode(0x13);
  EXPECT_EQ(vga::Width(), 320);
  EXPECT_EQ(vga::Height(), 200);
  EXPECT_EQ(bios::GetColumns(), 40);
  EXPECT_EQ(BdaWord(bda::kCharHeight), 8);
  EXPECT_TRUE(bios::SetVesaMode(0x103));
  EXPECT_EQ(vga::Width(), 800);
  // 600 / 16 gives 37 whole rows; the half row left over at the bottom is not counted.
  EXPECT_EQ(BdaByte(bda::kRowsMinusOne), 36);
  EXPECT_FALSE(bios::SetVesaMode(0x104)) << "a 16-colour VESA mode the card does not offer";
  bios::SetVideoMode(0x03);
  EXPECT_FALSE(vga::InGraphicsMode());
  // The width counts pixels of a graphics mode, so text modes have 0.
  EXPECT_EQ(vga::Width(), 0);
}

TEST_F(MachineTest, LinearModesNeedTheMemoryAndASuperVga) {
  pc::Config config = testing_support::VirtualConfig();
  // At one byte a pixel 640 by 480 needs 307,200 bytes and fits into 512 KB, while 1024 by 768
  // needs 786,432 and does not. 640 by 350 would fit, but is no size the card offers.
  config.videoMemoryKb = 512;
  Reset(config);
  EXPECT_TRUE(vga::SetLinearMode(640, 480));
  EXPECT_FALSE(vga::SetLinearMode(1024, 768));
  EXPECT_FALSE(vga::SetLinearMode(640, 350));
  // 0 means a plain VGA, which has no linear modes however much memory there is.
  config.svgaChipset = 0;
  Reset(config);
  EXPECT_FALSE(vga::SetLinearMode(640, 480));
}

TEST_F(MachineTest, UserFontSetsTheCharacterHeightAndRows) {
  std::vector<uint8_t> font(256 * 14, 0x5A);
  bios::LoadUserFont(font.data(), 14, 0, 256, 0);
  EXPECT_EQ(BdaWord(bda::kCharHeight), 14);
  // Only whole rows count: 400 / 14 is 28, stored as 27.
  EXPECT_EQ(BdaByte(bda::kRowsMinusOne), 400 / 14 - 1);
  EXPECT_EQ(Crtc(0x09) & 0x1F, 13);
  std::vector<uint8_t> sixteen(256 * 16, 0x3C);
  // Going back to 16 lines must restore the full 25-row geometry, page size included.
  bios::LoadUserFont(sixteen.data(), 16, 0, 256, 0);
  EXPECT_EQ(BdaByte(bda::kRowsMinusOne), 24);
  EXPECT_EQ(BdaWord(bda::kPageSize), 4096);
}

TEST_F(MachineTest, DefaultPalettes) {
  std::vector<uint8_t> rgb(256 * 3);
  testing_support::GetDacBlock(0, 256, rgb.data());
  // Refers to `rgb` rather than copying it, so the same helper reads the second palette once it
  // has been fetched again.
  auto entry = [&](int i) { return std::vector<uint8_t>(rgb.begin() + i * 3, rgb.begin() + i * 3 + 3); };
  EXPECT_EQ(entry(0x14), (std::vector<uint8_t>{0x2A, 0x15, 0x00}));  // brown, attribute colour 6
  EXPECT_EQ(entry(0x3F), (std::vector<uint8_t>{0x3F, 0x3F, 0x3F}));
  EXPECT_EQ(entry(0x39), (std::vector<uint8_t>{0x15, 0x15, 0x3F}));
  bios::SetVideoMode(0x13);
  // The mode change loads a different palette, and the copy taken earlier would still show the old
  // one.
  testing_support::GetDacBlock(0, 256, rgb.data());
  EXPECT_EQ(entry(6), (std::vector<uint8_t>{0x2A, 0x15, 0x00}));
  EXPECT_EQ(entry(31), (std::vector<uint8_t>{0x3F, 0x3F, 0x3F}));
  EXPECT_EQ(entry(32), (std::vector<uint8_t>{0x00, 0x00, 0x3F}));
  EXPECT_EQ(entry(40), (std::vector<uint8_t>{0x3F, 0x00, 0x00}));
  EXPECT_EQ(entry(247), (std::vector<uint8_t>{0x0B, 0x0C, 0x10}));
  // The colours of this palette end at entry 247; from here on it is black.
  EXPECT_EQ(entry(248), (std::vector<uint8_t>{0, 0, 0}));
}

TEST_F(MachineTest, TeletypeWrapsAndScrollsKeepingAttributes) {
  // The last cell of the screen, counted from 0, so a single character both wraps and scrolls.
  bios::SetCursorPosition(0, 24, 79);
  mem::Ram(0xB8000 + (24 * 80 + 79) * 2)[1] = 0x1E;
  // The cell where the cursor lands after wrapping, before the scroll. Its attribute has to fill
  // the whole new line.
  mem::Ram(0xB8000 + (24 * 80) * 2)[1] = 0x2F;
  bios::WriteTeletype('Z', 0);
  // Written on the bottom row, then carried up one row by the scroll.
  EXPECT_EQ(screen::Char(24, 80), 'Z') << screen::Dump();
  EXPECT_EQ(screen::Attr(24, 80), 0x1E) << "teletype output keeps the cell's attribute";
  EXPECT_EQ(screen::Attr(25, 1), 0x2F) << "the new line takes the attribute at the wrapped cursor";
  EXPECT_EQ(screen::Attr(25, 80), 0x2F);
  EXPECT_EQ(bios::GetCursor(0).row, 24);
  EXPECT_EQ(bios::GetCursor(0).col, 0);
  bios::WriteTeletype('\r', 0);
  // A backspace in column 0 stays there and does not go back to the row above.
  bios::WriteTeletype('\b', 0);
  EXPECT_EQ(bios::GetCursor(0).col, 0);
}

TEST_F(MachineTest, CharactersInGraphicsModesAreRomGlyphs) {
  bios::SetVideoMode(0x12);
  // Characters are 8 by 16 pixels here, so row 29, column 2 starts at x 16, y 464, and two solid
  // blocks reach to x 31, y 479.
  bios::SetCursorPosition(0, 29, 2);
  bios::WriteCell(0xDB, 0x0E, 0, 2);
  for (int y : {464, 479})
    for (int x : {16, 31}) EXPECT_EQ(testing_support::GetPixel(x, y), 0x0E) << x << "," << y;
  EXPECT_EQ(testing_support::GetPixel(32, 470), 0);
  // Bit 7 of the colour combines the glyph with what is there. 0Eh over 0Eh gives 0, which leaves
  // the A cut out of the block, and that pattern matches no character, so reading it gives 0.
  bios::WriteCell('A', 0x8E, 0, 1);  // XOR with the block
  EXPECT_EQ(bios::ReadCell(0).character, 0);
  // Without bit 7 the cell is replaced, background included, and can be recognised again. The
  // cursor has not moved, since writing a cell leaves it in place.
  bios::WriteCell('A', 0x0F, 0, 1);
  EXPECT_EQ(bios::ReadCell(0).character, 'A');
  bios::SetVideoMode(0x13);
  bios::SetCursorPosition(0, 24, 39);
  // The count of 5 goes past the last column and row. The corner cell, x 312 to 319 and y 192 to
  // 199, must still be drawn in full.
  bios::WriteCell(0xDB, 0x2C, 0, 5);
  EXPECT_EQ(testing_support::GetPixel(312, 192), 0x2C);
  EXPECT_EQ(testing_support::GetPixel(319, 199), 0x2C);
}

}  // namespace
