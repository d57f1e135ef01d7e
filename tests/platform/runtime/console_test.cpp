// LOCATE, COLOR, PRINT and CLS of the run time, in text and graphics modes.
#include <gtest/gtest.h>

#include "platform/bios/video.h"
#include "platform/runtime/console.h"
#include "platform/vga/vga.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "tests/support/video_calls.h"

namespace {

using testing_support::MachineTest;

TEST_F(MachineTest, PrintWritesCharacterAndAttributeAndEndsLines) {
  runtime::Locate(3, 5);
  runtime::Color(14, 1);
  runtime::Print("Hi\nyo");
  EXPECT_EQ(screen::Row(3).substr(4, 2), "Hi");
  // Background 1 is the high digit and foreground 14 the low one.
  EXPECT_EQ(screen::Attr(3, 5), 0x1E);
  EXPECT_EQ(screen::Row(4).substr(0, 2), "yo");
  // Locate counts from 1 and the BIOS from 0, so row 4, column 3 is read back as 3 and 2.
  EXPECT_EQ(bios::GetCursor(0).row, 3);
  EXPECT_EQ(bios::GetCursor(0).col, 2);
  // 31 is 15 plus 16, and the 16 becomes the blink bit 0x80: 0x8F.
  runtime::Color(15 + 16, 0);
  runtime::Print("!");
  EXPECT_EQ(screen::Attr(4, 3), 0x8F) << "foreground 16-31 blinks";
}

TEST_F(MachineTest, PrintWrapsAndScrollsAtTheBottomButNotForTheLastCell) {
  runtime::Locate(1, 1);
  runtime::Print("top");
  runtime::Locate(25, 79);
  runtime::Print("ab");
  EXPECT_EQ(screen::Char(25, 80), 'b');
  EXPECT_EQ(screen::Row(1).substr(0, 3), "top") << "the bottom right cell does not scroll";
  // The scroll put off after the last cell happens now, before the c is written, and moves b up to
  // row 24.
  runtime::Print("c");
  EXPECT_EQ(screen::Char(25, 1), 'c');
  EXPECT_EQ(screen::Char(24, 80), 'b');
  EXPECT_EQ(screen::Char(1, 1), ' ');
  runtime::Locate(10, 1);
  runtime::Print(std::string(80, 'x') + "\n" + "y");
  EXPECT_EQ(screen::Char(11, 1), 'y') << "a full line and a line end make one line";
}

TEST_F(MachineTest, GraphicsPrintDrawsGlyphsInTheForeground) {
  bios::SetVideoMode(0x12);
  runtime::Locate(30, 1);
  runtime::Color(15, 0);
  runtime::Print("\xDB|");
  EXPECT_EQ(testing_support::GetPixel(0, 464), 15);
  EXPECT_EQ(testing_support::GetPixel(7, 479), 15);
  EXPECT_EQ(bios::GetCursor(0).col, 2);
  EXPECT_EQ(bios::ReadCell(0).character, 0) << "cell 3 is empty";
  runtime::Locate(30, 2);
  EXPECT_EQ(bios::ReadCell(0).character, '|');
}

TEST_F(MachineTest, ModeSetStartsTheConsoleAfresh) {
  // Colours that the mode set must drop for the default 0x07, light grey on black.
  runtime::Color(12, 2);
  bios::SetVideoMode(0x03);
  runtime::Print("a");
  EXPECT_EQ(screen::Attr(1, 1), 0x07);
}

}  // namespace
