// The scan-out: a golden text screen, and the rules behind it checked pixel by pixel.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/bios/mouse.h"
#include "platform/bios/video.h"
#include "platform/machine/io.h"
#include "platform/machine/memory.h"
#include "platform/time/clock.h"
#include "platform/vga/font_plane.h"
#include "platform/vga/vga.h"
#include "tests/platform/vga/png_file.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/video_calls.h"

namespace {

using testing_support::MachineTest;

// About 70.09 frames a second, the rate that turns frame numbers into clock times in SleepToFrame.
constexpr double kFramesPerSecond = 3'146'875.0 / (100 * 449);
constexpr uint32_t kBlack = 0x000000, kGrey = 0xAAAAAA, kBrown = 0xAA5500, kRed = 0xAA0000;
constexpr uint32_t kBlue = 0x0000AA, kYellow = 0xFFFF55, kLightBlue = 0x5555FF, kWhite = 0xFFFFFF;

// Packs a pixel as 0xRRGGBB to match the constants above and leaves out the alpha byte. Nothing
// checks the range, so x and y must lie inside the frame.
uint32_t Rgb(const vga::Frame& f, int x, int y) {
  const uint8_t* p = &f.rgba[(size_t(y) * size_t(f.width) + size_t(x)) * 4];
  return uint32_t(p[0] << 16 | p[1] << 8 | p[2]);
}

// Pixel (dot, line) of the text cell at 1-based (row, col) of an 80x25 screen.
uint32_t CellPixel(const vga::Frame& f, int row, int col, int dot, int line) {
  // Assumes cells of 9 by 16 dots: row 2, column 26 starts at x = 225, y = 16. The fifty-line test
  // has 8-line cells and therefore calls Rgb directly.
  return Rgb(f, (col - 1) * 9 + dot, (row - 1) * 16 + line);
}

// Writes straight into colour text memory at page 0, two bytes a cell with the character first, so
// the cursor stays where it is. Row 25, column 80 is at offset (24 * 80 + 79) * 2 = 3998.
void Put(int row, int col, uint8_t character, uint8_t attribute) {
  uint8_t* cell = mem::Ram(0xB8000 + uint32_t((row - 1) * 80 + col - 1) * 2);
  cell[0] = character;
  cell[1] = attribute;
}

// Text that runs past column 80 continues on the next row, as the cells are contiguous in memory.
void PutText(int row, int col, const std::string& text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) Put(row, col + int(i), uint8_t(text[i]), attribute);
}

// The time is absolute, so calls in one test must name rising frames. The tests ask for half
// frames, such as 8.5, to land in the middle of a frame, where rounding to microseconds can't push
// them into a neighbouring one.
void SleepToFrame(double frame) { timing::SleepUntil(timing::Micros(frame / kFramesPerSecond * 1e6)); }

// Colours, blink and the line-drawing column on one screen.
void DrawTestScreen() {
  PutText(1, 1, "Foreground 0-15:", 0x07);
  // DBh fills its cell, so the cell shows the foreground colour alone.
  for (int c = 0; c < 16; ++c) Put(1, 18 + c, 0xDB, uint8_t(c));
  PutText(2, 1, "Background 0-7: ", 0x07);
  // Stops at 7 because c << 4 would set bit 7 from 8 on, and that bit means blink here.
  for (int c = 0; c < 8; ++c) PutText(2, 18 + 2 * c, "  ", uint8_t(c << 4));
  const char lines[] = "\xDA\xC4\xC4\xC2\xC4\xC4\xBF  \xC9\xCD\xCD\xCB\xCD\xBB  \xB0\xB1\xB2\xDB\xDC\xDF  \xB3\xC3\xC5\xB4";
  PutText(3, 1, lines, 0x0B);
  PutText(4, 1, "\xC0\xC4\xC4\xC1\xC4\xC4\xD9  \xC8\xCD\xCD\xCA\xCD\xBC", 0x0B);
  // 8Eh is blink plus yellow on black. CFh below is blink plus white on red, and 4Fh the same
  // colours without blink, which gives the steady text to compare with.
  PutText(5, 1, "BLINK", 0x8E);
  PutText(5, 7, "blink on red", 0xCF);
  PutText(5, 20, "steady", 0x4F);
  PutText(7, 1, "BrisenView", 0x1F);
  // The BIOS counts rows and columns from 0, so this is row 7, column 1 of Put: the first letter
  // of the line just written.
  bios::SetCursorPosition(0, 6, 0);
}

// Renders the screen as it is now and again in frame 16, then stacks the second picture below the
// first. The first call must come before frame 16, or both halves would show the hidden phase.
// Appending the bytes is enough because both pictures have the same width.
vga::Frame BothBlinkPhases() {
  vga::Frame shown, hidden, both;
  vga::RenderFrame(shown);
  SleepToFrame(16.5);
  vga::RenderFrame(hidden);
  both.width = shown.width;
  both.height = shown.height * 2;
  both.rgba = shown.rgba;
  both.rgba.insert(both.rgba.end(), hidden.rgba.begin(), hidden.rgba.end());
  return both;
}

TEST_F(MachineTest, TextScreenMatchesTheGolden) {
  DrawTestScreen();
  vga::Frame frame = BothBlinkPhases();
  ASSERT_EQ(frame.width, 720);
  ASSERT_EQ(frame.height, 800);
  std::string golden = std::string(BRISEN_GOLDEN_DIR) + "/text_screen.png";
  const char* update = std::getenv("BRISEN_UPDATE_GOLDEN");
  // After an update the test goes on to read the file back and compare, so writing and reading the
  // PNG are checked as well.
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(testing_support::WritePng(golden, frame));
  }
  vga::Frame expected;
  ASSERT_TRUE(testing_support::ReadPng(golden, expected)) << golden;
  // The sizes are compared too, since the same bytes could belong to a picture of another shape.
  bool same = expected.width == frame.width && expected.height == frame.height && expected.rgba == frame.rgba;
  if (!same) {
    // The differing frame goes to the temporary folder, so that a failure leaves the golden file
    // as it was.
    std::string actual = (std::filesystem::temp_directory_path() / "text_screen.actual.png").string();
    testing_support::WritePng(actual, frame);
    FAIL() << "the frame differs from " << golden << "; it was written to " << actual;
  }
}

TEST_F(MachineTest, TextColoursBlinkAndTheNinthColumn) {
  DrawTestScreen();
  vga::Frame f;
  vga::RenderFrame(f);
  EXPECT_EQ(CellPixel(f, 1, 18 + 6, 3, 5), kBrown);
  EXPECT_EQ(CellPixel(f, 1, 18 + 14, 3, 5), kYellow);
  EXPECT_EQ(CellPixel(f, 1, 18 + 9, 3, 5), kLightBlue);
  EXPECT_EQ(CellPixel(f, 1, 18 + 15, 8, 5), kWhite) << "a block repeats its eighth column";
  EXPECT_EQ(CellPixel(f, 2, 18 + 2 * 4, 4, 8), kRed);
  // The horizontal line runs through the ninth column of C4h; B2h is no line character.
  EXPECT_EQ(CellPixel(f, 3, 2, 8, 7), 0x55FFFFu);
  EXPECT_EQ(CellPixel(f, 3, 18, 7, 0), 0x55FFFFu);
  EXPECT_EQ(CellPixel(f, 3, 18, 8, 0), kBlack);
  EXPECT_EQ(CellPixel(f, 3, 7, 8, 7), kBlack) << "BFh is outside C0h-DFh";
  // Blinking text shows, and its background drops the blink bit: red, not bright red.
  EXPECT_EQ(CellPixel(f, 5, 1, 1, 6), kYellow);
  // The high half of CFh is 1100b: the top bit is taken as blink and the other three leave colour
  // 4. BlinkOffGivesBrightBackgrounds shows the same half read as colour 12.
  EXPECT_EQ(CellPixel(f, 5, 7, 0, 0), kRed);
  // The cursor: lines 13 and 14 of its cell in the cell's foreground.
  EXPECT_EQ(CellPixel(f, 7, 1, 4, 13), kWhite);
  EXPECT_EQ(CellPixel(f, 7, 1, 4, 12), kBlue);
  // The cursor changes phase every 8 frames and text every 16. At frame 0 both show, at 8 only the
  // text, and at 16 only the cursor, so these three moments tell the two rates apart.
  SleepToFrame(8.5);
  vga::RenderFrame(f);
  EXPECT_EQ(CellPixel(f, 7, 1, 4, 13), kBlue) << "the cursor is off in frames 8-15";
  EXPECT_EQ(CellPixel(f, 5, 1, 1, 6), kYellow) << "text blinks at half the cursor's rate";
  SleepToFrame(16.5);
  vga::RenderFrame(f);
  // Every dot of the cell is checked, as hidden text must leave nothing but background.
  for (int line = 0; line < 16; ++line)
    for (int dot = 0; dot < 9; ++dot) ASSERT_EQ(CellPixel(f, 5, 1, dot, line), kBlack);
  EXPECT_EQ(CellPixel(f, 5, 20, 0, 0), kRed) << "steady text on red";
  EXPECT_EQ(CellPixel(f, 7, 1, 4, 13), kWhite);
}

// 0xRRGGBB as a text cell's colour (the frame's byte order).
uint32_t CellColour(uint32_t rgb) {
  // The bytes are laid out as in a frame's rgba and copied into the integer, so the value matches
  // on a host of either byte order. On a little-endian one, AA5500 becomes FF0055AA.
  uint8_t bytes[4] = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 0xFF};
  uint32_t colour;
  std::memcpy(&colour, bytes, 4);
  return colour;
}

// The same screen as cells for a display that draws characters: the phase of blinking text shown,
// the cursor's place, shape and switch without its blink phase.
TEST_F(MachineTest, TheTextScreenAsCellsForACharacterTerminal) {
  DrawTestScreen();
  vga::TextCells text;
  ASSERT_TRUE(vga::ReadTextCells(text));
  ASSERT_EQ(text.columns, 80);
  ASSERT_EQ(text.rows, 25);
  // Holds text by reference, so after each ReadTextCells it looks at the new cells.
  auto cell = [&](int row, int col) { return text.cells[size_t((row - 1) * 80 + col - 1)]; };
  EXPECT_EQ(cell(7, 1), (vga::TextCell{'B', CellColour(kWhite), CellColour(kBlue)}));
  EXPECT_EQ(cell(5, 1), (vga::TextCell{'B', CellColour(kYellow), CellColour(kBlack)}));
  EXPECT_TRUE(text.cursorShown);
  EXPECT_FALSE(text.cursorBlock);
  EXPECT_EQ(text.cursorRow, 6);
  EXPECT_EQ(text.cursorColumn, 0);
  SleepToFrame(16.5);
  ASSERT_TRUE(vga::ReadTextCells(text));
  // The hidden phase is expressed as a foreground equal to the background; the character stays out
  // of this check.
  EXPECT_EQ(cell(5, 1).foreground, CellColour(kBlack)) << "blinking text in its hidden phase";
  EXPECT_TRUE(text.cursorShown) << "whatever the cursor's own phase";

  bios::SetCursorShape(0, 15);
  bios::SetCursorPosition(0, 24, 79);
  ASSERT_TRUE(vga::ReadTextCells(text));
  EXPECT_TRUE(text.cursorShown && text.cursorBlock);
  EXPECT_EQ(text.cursorRow, 24);
  EXPECT_EQ(text.cursorColumn, 79);
  // Bit 5 of the start line switches the cursor off.
  bios::SetCursorShape(0x20, 0);
  ASSERT_TRUE(vga::ReadTextCells(text));
  EXPECT_FALSE(text.cursorShown);

  // A graphics mode has no cells to read, so the call reports false.
  bios::SetVideoMode(0x13);
  EXPECT_FALSE(vga::ReadTextCells(text));
}

TEST_F(MachineTest, BlinkOffGivesBrightBackgrounds) {
  Put(1, 1, 'X', 0xC0);
  // Reading 3DAh makes the next write to 3C0h count as an index. Without it the index and the
  // value could change places.
  io::In(0x3DA);
  io::Out(0x3C0, 0x30);  // mode control, palette address source kept on
  io::Out(0x3C0, 0x04);  // line graphics, no blink
  // In this frame blinking text would be hidden, so the picture is taken where the old meaning of
  // the bit would matter.
  SleepToFrame(16.5);
  vga::Frame f;
  vga::RenderFrame(f);
  EXPECT_EQ(CellPixel(f, 1, 1, 0, 0), 0xFF5555u);
}

TEST_F(MachineTest, MousePointerSwapsTheColoursOfItsCell) {
  pc::Config config = testing_support::VirtualConfig();
  config.mouse = 1;
  // The mouse is part of the configuration, so the machine is built anew before anything is
  // written to the screen.
  Reset(config);
  Put(3, 5, 0xDB, 0x1E);
  // Column first and counted from 0: this is the cell of Put(3, 5). Its attribute 1Eh is yellow on
  // blue, so the full block turns from yellow to blue once the pointer shows, while its left
  // neighbour stays black.
  mouse::HostMoveToCell(4, 2);
  vga::Frame f;
  vga::RenderFrame(f);
  EXPECT_EQ(CellPixel(f, 3, 5, 2, 2), kYellow) << "hidden pointer";
  mouse::Show();
  ASSERT_TRUE(mouse::PointerVisible());
  vga::RenderFrame(f);
  EXPECT_EQ(CellPixel(f, 3, 5, 2, 2), kBlue);
  EXPECT_EQ(CellPixel(f, 3, 4, 2, 2), kBlack);
}

TEST_F(MachineTest, FiftyLineModeUsesNineByEightCells) {
  bios::Load8x8Font();
  uint8_t* last = mem::Ram(0xB8000 + (49 * 80) * 2);
  last[0] = 0xDB;
  last[1] = 0x0F;
  vga::Frame f;
  vga::RenderFrame(f);
  ASSERT_EQ(f.width, 720);
  ASSERT_EQ(f.height, 400);
  EXPECT_EQ(Rgb(f, 0, 392), kWhite);
  // Dot 8 is the ninth column, which repeats the eighth for DBh in this mode too.
  EXPECT_EQ(Rgb(f, 8, 399), kWhite);
  EXPECT_EQ(Rgb(f, 0, 391), kBlack);
}

TEST_F(MachineTest, ShownPageFollowsTheCrtcStartAddress) {
  // Page 1 starts at 4096, not at 4000 where the 80 by 25 cells of page 0 end. The block put there
  // must stay unseen until the page is switched.
  mem::Ram(0xB8000 + 4096)[0] = 0xDB;
  mem::Ram(0xB8000 + 4096)[1] = 0x0C;
  vga::Frame f;
  vga::RenderFrame(f);
  EXPECT_EQ(Rgb(f, 0, 0), kBlack);
  testing_support::SetActivePage(1);
  vga::RenderFrame(f);
  EXPECT_EQ(Rgb(f, 0, 0), 0xFF5555u);
}

TEST_F(MachineTest, MonochromeCardShowsIntensityReverseAndUnderline) {
  pc::Config config = testing_support::VirtualConfig();
  config.monochromeCard = true;
  Reset(config);
  // Character and attribute pairs: normal, bright, reverse and underlined. The last two are
  // blanks, so whatever lights in them comes from the attribute and not from a glyph.
  const uint8_t cells[] = {0xDB, 0x07, 0xDB, 0x0F, ' ', 0x70, ' ', 0x01};
  std::memcpy(mem::Ram(0xB0000), cells, sizeof cells);
  vga::Frame f;
  vga::RenderFrame(f);
  ASSERT_EQ(f.width, 720);
  EXPECT_EQ(CellPixel(f, 1, 1, 0, 0), kGrey);
  EXPECT_EQ(CellPixel(f, 1, 2, 0, 0), kWhite);
  EXPECT_EQ(CellPixel(f, 1, 3, 0, 0), kGrey) << "reverse video";
  EXPECT_EQ(CellPixel(f, 1, 4, 0, 14), kBlack);
  EXPECT_EQ(CellPixel(f, 1, 4, 0, 15), kGrey) << "underline";
}

// Each change that can be seen renders a new picture, the same one RenderFrame gives; with
// nothing changed, no picture is rendered.
TEST_F(MachineTest, UpdateFrameRendersOnlyAfterAVisibleChange) {
  pc::Config config = testing_support::VirtualConfig();
  config.mouse = 1;
  Reset(config);
  PutText(1, 1, "BrisenView", 0x1F);
  // The lambdas capture nothing, which lets them convert to plain function pointers; what they
  // change is the machine itself.
  struct Change {
    const char* name;
    void (*apply)();
  };
  // The order matters, because the changes build on one another and the machine is not reset
  // between them. Text changes come before the switch to page 1, since Put writes to page 0. The
  // colour change in graphics needs the pixel in colour 9 drawn just before it.
  const Change changes[] = {
      {"a text cell", [] { Put(25, 80, 'x', 0x07); }},
      {"cells on rows far apart", [] {
         Put(1, 1, 'y', 0x4E);
         Put(13, 40, 'z', 0x0A);
       }},
      {"the cursor's place", [] { bios::SetCursorPosition(0, 3, 3); }},
      {"the cursor's shape", [] { bios::SetCursorShape(0, 15); }},
      {"the cursor's blink phase", [] { SleepToFrame(8.5); }},
      {"a DAC entry", [] { testing_support::SetDacBlock(1, 1, std::array<uint8_t, 3>{1, 2, 3}.data()); }},
      {"a palette register", [] {
         io::In(0x3DA);
         io::Out(0x3C0, 0x01);
         io::Out(0x3C0, 0x3F);
         // Index 01h was sent with bit 5 clear, which cuts the palette off from the display; 20h
         // sets the bit again. The border change below keeps the bit by sending 31h for register
         // 11h.
         io::Out(0x3C0, 0x20);
       }},
      {"a glyph", [] { vga::font_plane::WritableGlyph(0, 'B')[5] ^= 0xFF; }},
      {"the mouse pointer", [] {
         mouse::HostMoveToCell(2, 0);
         mouse::Show();
       }},
      {"the shown page", [] { testing_support::SetActivePage(1); }},
      {"a graphics mode", [] { bios::SetVideoMode(0x13); }},
      {"a pixel", [] { vga::PutPixel(5, 5, 9); }},
      {"a colour in graphics", [] { testing_support::SetDacBlock(9, 1, std::array<uint8_t, 3>{4, 5, 6}.data()); }},
      {"the border in graphics", [] {
         io::In(0x3DA);
         io::Out(0x3C0, 0x31);
         io::Out(0x3C0, 0x09);
       }},
      {"a SuperVGA mode", [] { vga::SetLinearMode(1024, 768); }},
      {"lines across it", [] {
         vga::DrawLine(0, 0, 1023, 767, 9);
         vga::DrawLine(1023, 3, 0, 700, 12);
         vga::DrawLine(500, 0, 510, 767, 9);
       }},
      {"a pixel next to one of them", [] { vga::PutPixel(1, 0, 12); }},
  };
  vga::Frame f;
  // The first call has no earlier picture to build on, so it draws; the second finds nothing new.
  EXPECT_TRUE(vga::UpdateFrame(f));
  EXPECT_FALSE(vga::UpdateFrame(f));
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.apply();
    // The same frame is passed each time, because an update may redraw just a part and rely on the
    // rest being there. The comparison with a full RenderFrame would show any part left stale.
    EXPECT_TRUE(vga::UpdateFrame(f));
    vga::Frame rendered;
    vga::RenderFrame(rendered);
    EXPECT_TRUE(f.width == rendered.width && f.height == rendered.height && f.rgba == rendered.rgba);
    // The change must be used up by one update, and the RenderFrame in between must not count as a
    // new one.
    EXPECT_FALSE(vga::UpdateFrame(f));
  }
}

// A change of cells alone draws their text rows again and says which lines those are.
TEST_F(MachineTest, UpdateFrameSaysWhichLinesItDrew) {
  vga::Frame f;
  ASSERT_TRUE(vga::UpdateFrame(f));
  EXPECT_EQ(f.drawnFrom, 0);
  EXPECT_EQ(f.drawnTo, 400);
  Put(13, 40, 'z', 0x0A);
  ASSERT_TRUE(vga::UpdateFrame(f));
  EXPECT_EQ(f.drawnFrom, 12 * 16);
  EXPECT_EQ(f.drawnTo, 13 * 16);
}

// A few pixels of a graphics picture are drawn again alone, as runs that hold them.
TEST_F(MachineTest, UpdateFrameSaysWhichPixelsItDrew) {
  bios::SetVideoMode(0x13);
  vga::Frame f;
  ASSERT_TRUE(vga::UpdateFrame(f));
  EXPECT_TRUE(f.drawnRuns.empty()) << "the first picture is drawn whole";
  vga::PutPixel(5, 7, 9);
  vga::PutPixel(319, 199, 9);
  ASSERT_TRUE(vga::UpdateFrame(f));
  // The line range spans from the first changed line to past the last, including the untouched
  // ones between. The runs give the exact pixels, also with an exclusive end.
  EXPECT_EQ(f.drawnFrom, 7);
  EXPECT_EQ(f.drawnTo, 200);
  ASSERT_EQ(f.drawnRuns.size(), 2u);
  EXPECT_TRUE(f.drawnRuns[0].line == 7 && f.drawnRuns[0].from == 5 && f.drawnRuns[0].to == 6);
  EXPECT_TRUE(f.drawnRuns[1].line == 199 && f.drawnRuns[1].from == 319 && f.drawnRuns[1].to == 320);
  // A colour that changes: every pixel that shows it.
  testing_support::SetDacBlock(9, 1, std::array<uint8_t, 3>{4, 5, 6}.data());
  ASSERT_TRUE(vga::UpdateFrame(f));
  EXPECT_EQ(f.drawnRuns.size(), 2u);
}

// A colour turned alone is drawn again where its pixels are, joined over gaps of fewer than 8
// other pixels, also once pixels and the mode changed since the pixels were last looked through.
TEST_F(MachineTest, ATurnedColourIsDrawnWhereItsPixelsAreNow) {
  // Sets red and blue to the level and green to 0. Each call needs a new level, or the colour
  // would not change and UpdateFrame would have nothing to draw.
  auto turn = [](uint8_t colour, uint8_t level) {
    testing_support::SetDacBlock(colour, 1, std::array<uint8_t, 3>{level, 0, level}.data());
  };
  auto expectWhole = [](const vga::Frame& f) {
    vga::Frame rendered;
    vga::RenderFrame(rendered);
    EXPECT_TRUE(f.width == rendered.width && f.height == rendered.height && f.rgba == rendered.rgba);
  };
  bios::SetVideoMode(0x13);
  for (int x : {10, 11, 12, 20, 21, 29, 40}) vga::PutPixel(x, 3, 9);  // gaps of 7 and 8 after 21
  vga::Frame f;
  ASSERT_TRUE(vga::UpdateFrame(f));
  turn(9, 10);
  ASSERT_TRUE(vga::UpdateFrame(f));
  // From 12 to 20 and from 21 to 29 there are 7 other pixels, so these join into the run 10 to 30.
  // From 29 to 40 there are 10, so pixel 40 gets a run of its own.
  ASSERT_EQ(f.drawnRuns.size(), 2u);
  EXPECT_TRUE(f.drawnRuns[0].line == 3 && f.drawnRuns[0].from == 10 && f.drawnRuns[0].to == 30);
  EXPECT_TRUE(f.drawnRuns[1].line == 3 && f.drawnRuns[1].from == 40 && f.drawnRuns[1].to == 41);
  expectWhole(f);
  struct Step {
    const char* name;
    void (*apply)();
  };
  // Each step moves the pixels of colour 9, so any positions remembered from the last turn would
  // be out of date.
  const Step steps[] = {
      {"pixels moved on the line", [] {
         vga::PutPixel(10, 3, 0);
         vga::PutPixel(300, 3, 9);
       }},
      {"the same mode set again, other pixels", [] {
         bios::SetVideoMode(0x13);
         vga::DrawLine(0, 0, 319, 199, 9);
       }},
      {"a larger mode", [] {
         vga::SetLinearMode(640, 480);
         vga::DrawLine(639, 0, 0, 479, 9);
       }},
      {"a text mode and back", [] {
         bios::SetVideoMode(0x03);
         bios::SetVideoMode(0x13);
         vga::DrawLine(0, 100, 319, 100, 9);
       }},
  };
  uint8_t level = 20;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.apply();
    // Takes in the step's own changes first, so that the turned colour is the sole change left for
    // the next update.
    vga::UpdateFrame(f);
    expectWhole(f);
    // The levels are 30, 40, 50 and 60. A fifth step would reach 70, above 63, the highest level a
    // DAC entry holds.
    turn(9, level += 10);
    ASSERT_TRUE(vga::UpdateFrame(f));
    expectWhole(f);
    // A picture drawn whole reports no runs, so runs here show that the colour was redrawn in
    // parts.
    EXPECT_FALSE(f.drawnRuns.empty());
  }
}

TEST_F(MachineTest, GraphicsFramesGoThroughTheDac) {
  bios::SetVideoMode(0x12);
  vga::PutPixel(10, 10, 6);
  vga::Frame f;
  vga::RenderFrame(f);
  ASSERT_EQ(f.width, 640);
  ASSERT_EQ(f.height, 480);
  EXPECT_EQ(Rgb(f, 10, 10), kBrown) << "colour 6 through attribute palette entry 14h";
  bios::SetVideoMode(0x13);
  // Six-bit levels widen to eight bits with their top two bits repeated at the bottom: 20h becomes
  // 80h | 02h = 82h, 3Fh becomes FFh and 01h becomes 04h.
  const uint8_t rgb[] = {0x3F, 0x20, 0x01};
  testing_support::SetDacBlock(200, 1, rgb);
  vga::PutPixel(319, 199, 200);
  vga::RenderFrame(f);
  ASSERT_EQ(f.width, 320);
  ASSERT_EQ(f.height, 200);
  EXPECT_EQ(Rgb(f, 319, 199), 0xFF8204u);
  EXPECT_EQ(f.rgba[3], 0xFF);
}

}  // namespace
