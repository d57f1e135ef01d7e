// The help window with its counter, scrolling and information lines, and the closing screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/bios/video.h"
#include "platform/dos/dos.h"
#include "tests/support/host_path.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "tests/viewer/browser/viewer_run.h"
#include "viewer/browser/help_window.h"
#include "viewer/browser/number_text.h"

namespace {

using testing_support::TempDir;

// Plays key scripts through the whole viewer and checks the help window and the closing screen
// from what the run leaves in video memory, the cursor and the help globals. Help lines are
// counted from 1 and helpTop from 0, so screen row r shows helpLines[helpTop + r - 16]. The help
// tests share one temporary directory for all runs of a test, while the closing tests make their
// own.
class HelpTest : public ::testing::Test {
 protected:
  int Run(const std::string& script, pc::Config config) {
    return viewer_run::Run(script, config);
  }
  int Run(const std::string& script) { return Run(script, viewer_run::ConfigFor(dir.path())); }
  // Offset 29 is column 30, so the text covers columns 30 to 41.
  std::string Counter() { return screen::Row(15).substr(29, 12); }
  // Rows 17-24 hold the help lines from column 2.
  std::string Shown(int row) { return screen::Row(row).substr(1, 78); }
  TempDir dir;
};

TEST_F(HelpTest, TheWindowOpensOnTheFirstPage) {
  Run("key F1\nwait 1");
  EXPECT_EQ(Counter().substr(0, 11), " 1 / 61    ");
  EXPECT_EQ(screen::Attr(15, 31), 8);
  for (int row = 17; row <= 24; ++row) EXPECT_EQ(Shown(row), helpLines[row - 16]) << row;
  EXPECT_EQ(Shown(17).substr(0, 38), " BrisenView 2.O Ansi/Avatar/Gif Viewer");
  EXPECT_EQ(screen::Char(25, 80), 0xDB);
  EXPECT_EQ(screen::Attr(25, 80), 15);
}

TEST_F(HelpTest, ScrollKeysMoveWithinTheText) {
  // A page is eight lines and the top stays within 0 and 60. Eight PgDn would reach 64 but stop at
  // 60, and PgUp from there gives 52. In the last case x, F5 and Left do not scroll, which leaves
  // the 8 of the single PgDn.
  struct Case {
    const char* keys;
    int top;
  } cases[] = {
      {"key Down\nkey Down\nkey Up", 1},
      {"key Up", 0},
      {"key PgDn\nkey PgDn", 16},
      {"key PgDn\nkey PgDn\nkey PgDn\nkey PgDn\nkey PgDn\nkey PgDn\nkey PgDn\nkey PgDn", 60},
      {"key End\nkey Down", 60},
      {"key End\nkey PgUp", 52},
      {"key End\nkey Home", 0},
      {"key PgDn\nkey x\nkey F5\nkey Left", 8},
  };
  for (const Case& c : cases) {
    Run(std::string("key F1\nwait 1\n") + c.keys + "\nwait 1");
    EXPECT_EQ(helpTop, c.top) << c.keys;
    // The counter shows helpTop + 1. Its text is 11 cells with one digit and 12 with two, so only
    // its own length is compared.
    std::string counter = NumberText(int16_t(c.top + 1)) + " / 61    ";
    EXPECT_EQ(Counter().substr(0, counter.size()), counter) << c.keys;
    EXPECT_EQ(Shown(17), helpLines[c.top + 1]) << c.keys;
  }
}

TEST_F(HelpTest, TheLastPageEndsWithTheMachineFigures) {
  Run("key F1\nwait 1\nkey End\nwait 1");
  EXPECT_EQ(Counter(), " 61 / 61    ");
  // Entry 0 stands for row 17, which is checked separately as wholly blank; row 18 takes entry 1.
  const char* starts[] = {"", " ChipSet: VESA compatible SuperVGA", " Video Memory: 2048kB", " Cpu: 486",
                          " ScrollBack Buffer: 8017 Lines", " Far Memory:", " Stack:", " String Segment:"};
  EXPECT_EQ(Shown(17), std::string(78, ' '));
  for (int row = 18; row <= 24; ++row) {
    std::string start = starts[row - 17];
    EXPECT_EQ(Shown(row).substr(0, start.size()), start) << row;
  }
  // The number itself is left open, only its unit is required.
  EXPECT_NE(Shown(24).find(" Bytes"), std::string::npos);
}

TEST_F(HelpTest, TheFiguresFollowTheMachine) {
  pc::Config config = viewer_run::ConfigFor(dir.path());
  // With this little memory the line count turns negative, and the minus sign takes the cell where
  // 8017 has its blank.
  config.freeFarBytes = 50'000;
  config.cpuClass = 386;
  Run("key F1\nwait 1\nkey End\nwait 1", config);
  EXPECT_EQ(Shown(20).substr(0, 9), " Cpu: 386");
  EXPECT_EQ(Shown(21).substr(0, 29), " ScrollBack Buffer:-24 Lines ");
}

TEST_F(HelpTest, EscRestoresTheLowerHalfOfTheMenu) {
  Run("wait 1");
  std::vector<std::string> before;
  for (int row = 14; row <= 25; ++row) before.push_back(screen::Row(row));
  std::vector<int> attributes;
  for (int row = 14; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) attributes.push_back(screen::Attr(row, col));

  // A second, separate run: the rows saved above come from a menu that never opened the help
  // window.
  Run("key F1\nwait 1\nkey PgDn\nkey Esc\nwait 1");
  for (int row = 14; row <= 25; ++row) EXPECT_EQ(screen::Row(row), before[row - 14]) << row;
  // Row 17 is left out of the colour check because the title's bright pair moves along it, and its
  // place depends on the time.
  for (int row = 14; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      if (row != 17) {
        // The attributes lie row after row from row 14, so row 15, column 3 is at 80 + 2 = 82.
        ASSERT_EQ(screen::Attr(row, col), attributes[(row - 14) * 80 + col - 1]) << row << "," << col;
      }
}

TEST_F(HelpTest, HelpLinesAreAllOfOneWidth) {
  Run("key F1\nwait 1");
  for (int i = 1; i <= 70; ++i) EXPECT_EQ(helpLines[i].size(), 78u) << i;
  EXPECT_EQ(helpLines[43].substr(0, 2), " \x88");
  // Lines are shown from column 2, so offset 50 is screen column 52.
  EXPECT_EQ(helpLines[43].find('\x89'), 50u);
}

TEST(ClosingTest, EscEndsOnTheClosingScreenWithTheCursorBelowIt) {
  TempDir dir;
  EXPECT_EQ(viewer_run::Run("key Esc\nwait 2", viewer_run::ConfigFor(dir.path())), 0);
  EXPECT_NE(screen::Row(4).find("Version 2.OO"), std::string::npos) << screen::Dump();
  EXPECT_NE(screen::Row(4).find("O7/O5/94"), std::string::npos);
  EXPECT_EQ(screen::Row(2).find_first_not_of("\xC4 "), std::string::npos);
  bios::CursorInfo cursor = bios::GetCursor(0);
  // The BIOS counts from 0, so this is screen row 11, column 1.
  EXPECT_EQ(cursor.row, 10);
  EXPECT_EQ(cursor.col, 0);
}

TEST(ClosingTest, AFileEndingInsideAnAvatarCodeLeavesTheClosingScreenWhole) {
  // Run 0 goes straight to the closing screen and is the reference; run 1 views the file first and
  // must end on the same 24 rows.
  std::vector<std::string> closing[2];
  for (int run = 0; run < 2; ++run) {
    // The string written below is split before ab because a hex escape takes in all hex digits
    // that follow it.
    TempDir dir;
    // The file leaves a pattern repeat collecting its bytes, and insert mode on.
    dir.Write("END.AVT", "art\r\n\x16\x09\x16\x19\x05" "ab");
    std::string view = run == 1 ? "key E\nwait 1\nkey Enter\nwait 10\nkey Enter\nwait 5\n" : "";
    viewer_run::Run(view + "key Esc\nwait 2", viewer_run::ConfigFor(dir.path()));
    for (int row = 1; row <= 24; ++row) closing[run].push_back(screen::Row(row));
  }
  EXPECT_EQ(closing[1], closing[0]);
}

TEST(ClosingTest, EscGoesBackToTheStartDirectoryEvenAtADriveRoot) {
  TempDir dir;
  dir.MakeDir("SUB");
  // The first case leaves a temporary directory for SUB. The second starts at the root, walks to
  // the first entry with T and presses Enter on it.
  struct Case {
    std::string hostStart;
    std::string script;
  } cases[] = {{dir.path(), "key Down\nkey Down\nkey Enter\nwait 2\nkey Esc\nwait 2"},
               {"/", "key T\nwait 1\nkey Enter\nwait 2\nkey Esc\nwait 2"}};
  for (const Case& c : cases) {
    pc::Config config = viewer_run::ConfigFor(c.hostStart);
    viewer_run::Run(c.script, config);
    // canonical resolves links in the start path, so a temporary directory reached through a link
    // still compares equal.
    EXPECT_EQ(std::filesystem::path(testing_support::HostPath(".")), std::filesystem::canonical(c.hostStart)) << c.hostStart;
  }
}

}  // namespace
