// The screen clears before a file, the menu's roll-in and the list wipe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/memory.h"
#include "platform/pc/host.h"
#include "platform/time/clock.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/screen_state.h"
#include "viewer/viewing/transitions.h"

namespace {

// Keeps page 0 as it stood at every pump where it had changed, with the machine time: the effects
// pump from inside their waits, so each step shows up once, at the start of its wait.
class PageRecorder final : public host::Display {
 public:
  struct Page {
    timing::Micros when;
    std::string cells;
    uint8_t Char(int row, int col) const { return uint8_t(cells[size_t((row - 1) * 80 + col - 1) * 2]); }
  };
  PageRecorder() { host::Attach(this); }
  ~PageRecorder() override { host::Attach(nullptr); }
  void Present(const vga::Frame&) override {}
  void Pump() override {
    std::string cells(reinterpret_cast<const char*>(mem::Ram(0xB8000)), 4000);
    if (pages.empty() || pages.back().cells != cells) pages.push_back({timing::Now(), cells});
  }
  bool HasPointer() const override { return false; }
  bool WantsFrames() const override { return false; }
  std::vector<Page> pages;
};

// The machine time of n retrace groups of 25 blanking starts.
timing::Micros Groups(int n) { return timing::LinesToMicros(25 * n); }

class TransitionsTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitVideo();
  }
  // Every cell a different character, in a colour that no clear uses.
  void FillPage() {
    for (int16_t row = 1; row <= 25; ++row)
      for (int16_t col = 1; col <= 80; ++col)
        VidPrintAt(std::string(1, char('A' + (row + col) % 26)), row, col, 0x1E, 0, 1);
  }
  int BlankCells() {
    int blank = 0;
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) blank += screen::Char(row, col) == ' ' && screen::Attr(row, col) == 3;
    return blank;
  }
};

TEST_F(TransitionsTest, ColumnClearsLeaveEveryCellBlankInAttribute3) {
  for (int16_t kind = 1; kind <= 6; ++kind) {
    FillPage();
    RandomClear(kind);
    EXPECT_EQ(BlankCells(), 2000) << "kind " << kind;
  }
}

TEST_F(TransitionsTest, RowClearsStopWithAFewOldRowsAtOneEdgeOfEachHalf) {
  FillPage();
  RandomClear(7);  // halves scroll up by ten rows
  EXPECT_EQ(screen::Char(2, 1), 'A' + (12 + 1) % 26);
  EXPECT_EQ(screen::Char(15, 1), 'A' + (25 + 1) % 26);
  EXPECT_EQ(screen::Row(3), std::string(80, ' '));
  EXPECT_EQ(screen::Row(25), std::string(80, ' '));

  FillPage();
  RandomClear(8);  // and down
  EXPECT_EQ(screen::Char(11, 1), 'A' + (1 + 1) % 26);
  EXPECT_EQ(screen::Char(24, 1), 'A' + (14 + 1) % 26);
  EXPECT_EQ(screen::Row(1), std::string(80, ' '));
  EXPECT_EQ(screen::Row(13), std::string(80, ' '));
}

TEST_F(TransitionsTest, RandomKindsAreAllKindsOfClear) {
  bool columnClear = false, rowClear = false;
  for (int i = 0; i < 40; ++i) {
    FillPage();
    RandomClear(-1);
    int blank = BlankCells();
    ASSERT_TRUE(blank == 2000 || blank == 1600) << blank;
    (blank == 2000 ? columnClear : rowClear) = true;
  }
  EXPECT_TRUE(columnClear && rowClear);
}

TEST_F(TransitionsTest, UnsplitBringsTheSavedScreenBackWhole) {
  FillPage();
  int16_t saved[2001] = {};
  VidSavePage(saved, 0, 1);
  RandomClear(1);
  Unsplit(saved, 1);
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      uint16_t cell = uint16_t(saved[(row - 1) * 80 + col - 1]);
      ASSERT_EQ(screen::Char(row, col), cell & 0xFF) << row << "," << col;
      ASSERT_EQ(screen::Attr(row, col), cell >> 8) << row << "," << col;
    }
}

TEST_F(TransitionsTest, EachClearStepIsFollowedByItsWait) {
  const struct {
    int16_t kind;
    int steps, groups;  // groups per step: the wait count + 1
  } cases[] = {{3, 40, 6}, {4, 40, 6}, {5, 40, 6}, {6, 40, 6}, {7, 10, 26}, {8, 10, 26}};
  for (const auto& c : cases) {
    FillPage();
    PageRecorder recorder;
    timing::Micros start = timing::Now();
    RandomClear(c.kind);
    EXPECT_NEAR(timing::Now() - start, c.steps * Groups(c.groups), c.steps) << "kind " << c.kind;
    // A column clear is blank before its last steps; those steps change nothing that shows.
    ASSERT_GE(recorder.pages.size(), size_t(c.kind >= 7 ? c.steps : 19)) << "kind " << c.kind;
    for (size_t i = 1; i < recorder.pages.size(); ++i)
      EXPECT_NEAR(recorder.pages[i].when - recorder.pages[i - 1].when, Groups(c.groups), 1) << c.kind << " " << i;
  }
  for (int16_t kind : {1, 2}) {
    FillPage();
    timing::Micros start = timing::Now();
    RandomClear(kind);
    EXPECT_EQ(timing::Now(), start) << "kind " << kind << " runs at the machine's speed";
  }
}

TEST_F(TransitionsTest, UnsplitRaisesStrips1And3AndLowersStrips2And4) {
  FillPage();
  int16_t saved[2000] = {};
  VidSavePage(saved, 0, 1);
  auto savedChar = [&](int row, int col) { return uint8_t(saved[(row - 1) * 80 + col - 1] & 0xFF); };
  RandomClear(1);
  PageRecorder recorder;
  Unsplit(saved, 1);
  ASSERT_EQ(recorder.pages.size(), 25u);
  for (int k = 1; k <= 25; ++k) {
    const PageRecorder::Page& page = recorder.pages[size_t(k - 1)];
    if (k > 1) {
      EXPECT_NEAR(page.when - recorder.pages[size_t(k - 2)].when, Groups(11), 1) << k;
    }
    // After k steps: saved rows 1..k stand at the foot of strips 1 and 3, rows 26-k..25 at the top of 2 and 4.
    for (int col : {1, 20, 41, 60}) {
      EXPECT_EQ(page.Char(26 - k, col), savedChar(1, col)) << k << " col " << col;
      EXPECT_EQ(page.Char(25, col), savedChar(k, col)) << k << " col " << col;
    }
    for (int col : {21, 40, 61, 80}) {
      EXPECT_EQ(page.Char(1, col), savedChar(26 - k, col)) << k << " col " << col;
      EXPECT_EQ(page.Char(k, col), savedChar(25, col)) << k << " col " << col;
    }
    if (k < 25) {
      EXPECT_EQ(page.Char(25 - k, 1), ' ') << k;
    }
  }
}

TEST_F(TransitionsTest, ListWipeSlidesTheNamesRightAndTheDescriptionsLeft) {
  FillPage();
  ListWipe();
  for (int row = 20; row <= 24; ++row) {
    EXPECT_EQ(screen::Row(row).substr(1, 17), std::string(17, ' ')) << row;
    // 27 steps over 28 columns: the last character has travelled to the left edge.
    EXPECT_EQ(screen::Char(row, 20), 'A' + (row + 47) % 26);
    EXPECT_EQ(screen::Row(row).substr(20, 27), std::string(27, ' ')) << row;
    EXPECT_EQ(screen::Char(row, 19), 'A' + (row + 19) % 26);
    EXPECT_EQ(screen::Char(row, 48), 'A' + (row + 48) % 26);
    EXPECT_EQ(screen::Attr(row, 2), 0x1E);  // shifted cells keep their colours
  }
  EXPECT_EQ(screen::Char(19, 5), 'A' + (19 + 5) % 26);
}

TEST_F(TransitionsTest, ListWipeTakes27StepsOf11Groups) {
  FillPage();
  PageRecorder recorder;
  timing::Micros start = timing::Now();
  ListWipe();
  EXPECT_NEAR(timing::Now() - start, 27 * Groups(11), 27);
  EXPECT_EQ(recorder.pages.size(), 27u);
}

}  // namespace
