/*
 * Checks the INT 33h mouse services against a simulated pointer that the host side moves and
 * clicks. Each test resets the machine with or without a driver, then compares what the host did
 * with what the program reads back. Positions are in pixels of 8 by 8 cells on an 80 by 25 text
 * screen, and buttons come as a bit mask.
 */
#include "platform/bios/mouse.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine/memory.h"
#include "tests/support/machine_fixture.h"

namespace {

// An interrupt vector is four bytes at 0:number * 4, the offset first and the segment after it.
// For 33h they lie at CCh and CEh.
uint16_t VectorSegment() { return mem::PeekWord(0, 0x33 * 4 + 2); }
uint16_t VectorOffset() { return mem::PeekWord(0, 0x33 * 4); }

class MouseTest : public testing_support::MachineTest {
 protected:
  void WithDriver(int buttons = 2) {
    pc::Config config = testing_support::VirtualConfig();
    config.mouse = 1;
    config.mouseButtons = buttons;
    // The driver setting takes effect only through a reset. The machine the fixture starts with
    // has no driver.
    Reset(config);
  }
};

TEST_F(MouseTest, WithoutADriverTheVectorIsEmptyAndNothingAnswers) {
  EXPECT_EQ(VectorSegment(), 0);
  EXPECT_EQ(VectorOffset(), 0);
  mouse::ResetResult reset = mouse::Reset();
  EXPECT_EQ(reset.ax, 0);
  EXPECT_EQ(reset.buttons, 0);
  mouse::Show();
  EXPECT_FALSE(mouse::PointerVisible());
  mouse::HostMoveToCell(5, 5);
  mouse::HostClick(0);
  // Without a driver the host's click is dropped, not kept for later.
  EXPECT_FALSE(mouse::HostClickPending());
  mouse::Status status = mouse::GetStatus();
  EXPECT_EQ(status.buttons, 0);
  EXPECT_EQ(status.x, 0);
  EXPECT_EQ(status.y, 0);
}

TEST_F(MouseTest, AnInstalledDriverShowsInTheVectorAndResets) {
  WithDriver(2);
  EXPECT_NE(VectorSegment(), 0);
  mouse::ResetResult reset = mouse::Reset();
  EXPECT_EQ(reset.ax, 0xFFFF);
  EXPECT_EQ(reset.buttons, 2);
  EXPECT_FALSE(mouse::PointerVisible()) << "hidden after a reset";
}

TEST_F(MouseTest, ShowAndHideKeepACounterThatShowsAtZero) {
  WithDriver();
  struct Case {
    std::string calls;  // S show, H hide, after a reset
    bool visible;
  } cases[] = {
      {"", false}, {"S", true}, {"SS", true}, {"SSSH", false}, {"H", false}, {"HS", false}, {"HSS", true}, {"SHS", true},
  };
  // The counter is -1 after a reset and Show never lifts it above 0. So "SSSH" goes 0, 0, 0, -1
  // and ends hidden, while "HSS" goes -2, -1, 0 and ends visible.
  for (const Case& c : cases) {
    mouse::Reset();
    for (char call : c.calls) call == 'S' ? mouse::Show() : mouse::Hide();
    EXPECT_EQ(mouse::PointerVisible(), c.visible) << c.calls;
  }
}

TEST_F(MouseTest, PositionsAreClampedToTheTextScreenInCellSteps) {
  WithDriver();
  struct Case {
    uint16_t x, y, wantX, wantY;
  } cases[] = {
      {640, 1, 632, 0},       // the viewer's start position: top right
      {17, 23, 16, 16},
      {0xFFFF, 300, 0, 192},  // negative to the driver
      {632, 192, 632, 192},
  };
  for (const Case& c : cases) {
    // The position is held within 0 to 632 by 0 to 192 and rounded down to a multiple of 8, so 17,
    // 23 becomes 16, 16.
    mouse::SetPosition(c.x, c.y);
    mouse::Status status = mouse::GetStatus();
    EXPECT_EQ(status.x, c.wantX) << c.x;
    EXPECT_EQ(status.y, c.wantY) << c.y;
  }
  // Host cells count from 0 and are clamped as well: column 100 becomes 79, which is x 632, and
  // row 30 becomes 24.
  mouse::HostMoveToCell(100, 30);
  EXPECT_EQ(mouse::GetStatus().x, 632);
  EXPECT_EQ(mouse::PointerRow(), 24);
  mouse::HostMoveToCell(9, 19);
  mouse::Status status = mouse::GetStatus();
  EXPECT_EQ(status.x, 72);
  EXPECT_EQ(status.y, 152);
  EXPECT_EQ(mouse::PointerColumn(), 9);
}

TEST_F(MouseTest, AClickIsReportedOnceThenReleased) {
  WithDriver();
  mouse::HostClick(1);
  EXPECT_TRUE(mouse::HostClickPending());
  // Button 1 is bit 1 of the mask, hence 2. Reading the status uses the click up, so the next read
  // shows the button released.
  EXPECT_EQ(mouse::GetStatus().buttons, 2);
  EXPECT_FALSE(mouse::HostClickPending());
  EXPECT_EQ(mouse::GetStatus().buttons, 0);
}

TEST_F(MouseTest, AHeldButtonReadsDownUntilReleased) {
  WithDriver();
  // Unlike a click, a held button survives being read.
  mouse::HostButton(0, true);
  EXPECT_EQ(mouse::GetStatus().buttons, 1);
  EXPECT_EQ(mouse::GetStatus().buttons, 1);
  mouse::HostButton(0, false);
  EXPECT_EQ(mouse::GetStatus().buttons, 0);
}

TEST_F(MouseTest, AOneButtonMouseHasNoRightButton) {
  WithDriver(1);
  EXPECT_EQ(mouse::Reset().buttons, 1);
  // Button 1 does not exist on this mouse, so the click must not even become pending.
  mouse::HostClick(1);
  EXPECT_FALSE(mouse::HostClickPending());
  EXPECT_EQ(mouse::GetStatus().buttons, 0);
}

}  // namespace
