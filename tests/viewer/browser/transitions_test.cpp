// The screen clears before a file, the menu's roll-in and the list wipe.
#include <gtest/gtest.h>

#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/screen_state.h"
#include "viewer/viewing/transitions.h"

namespace {

class TransitionsTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitVideo();
  }
  // Every cell a different character, in a colour that no clear uses.
  void FillPage() {
    // The letter depends on row + col, so a cell that moved can be traced to its origin: row 12,
    // column 1 holds 'A' + 13, which is 'N'. The pattern repeats every 26 positions.
    for (int16_t row = 1; row <= 25; ++row)
      for (int16_t col = 1; col <= 80; ++col)
        VidPrintAt(std::string(1, char('A' + (row + col) % 26)), row, col, 0x1E, 0, 1);
  }
  // A cell counts only if both its character and its attribute are those of a clear. Untouched
  // cells hold letters, so they never count.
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

// The halves are rows 1 to 12 and 13 to 25. Scrolling up by ten leaves old rows 11 and 12 on rows
// 1 and 2, and old rows 23 to 25 on rows 13 to 15.
TEST_F(TransitionsTest, RowClearsStopWithAFewOldRowsAtOneEdgeOfEachHalf) {
  FillPage();
  RandomClear(7);  // halves scroll up by ten rows
  EXPECT_EQ(screen::Char(2, 1), 'A' + (12 + 1) % 26);
  EXPECT_EQ(screen::Char(15, 1), 'A' + (25 + 1) % 26);
  EXPECT_EQ(screen::Row(3), std::string(80, ' '));
  EXPECT_EQ(screen::Row(25), std::string(80, ' '));

  FillPage();
  // Now old rows 1 and 2 end on rows 11 and 12, and old rows 13 to 15 on rows 23 to 25.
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
    // A row clear leaves 2 + 3 old rows, so 2000 - 5 * 80 = 1600 cells are blank. Other counts
    // would mean a clear that stopped halfway.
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
      // A saved cell is one word, the character in the low byte and the attribute in the high one.
      // The unsigned cast keeps the shift from spreading a sign bit into the attribute.
      uint16_t cell = uint16_t(saved[(row - 1) * 80 + col - 1]);
      ASSERT_EQ(screen::Char(row, col), cell & 0xFF) << row << "," << col;
      ASSERT_EQ(screen::Attr(row, col), cell >> 8) << row << "," << col;
    }
}

// The names lie in columns 2 to 18 and the descriptions in 21 to 47 once wiped; columns 19 and 48
// must stay as they were.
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
  // The row above the list is not part of the wipe.
  EXPECT_EQ(screen::Char(19, 5), 'A' + (19 + 5) % 26);
}

}  // namespace
