// The file menu driven by keys: the list and its marks, the movements, jumps and settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/machine/memory.h"
#include "platform/vga/vga.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "tests/viewer/browser/viewer_run.h"
#include "viewer/browser/browser.h"
#include "viewer/browser/file_list.h"
#include "viewer/state/settings.h"
#include "viewer/state/video_info.h"

namespace {

using testing_support::TempDir;
using viewer_run::HighlightedName;
using viewer_run::ListedName;

// Drives the file menu by key scripts and checks the screen, the settings and the list position. A
// test fills its directory first, then Run plays a script to its end and leaves the final state to
// be read. Where the steps in between matter, a recording display keeps timed snapshots, from
// which CursorWalk rebuilds the path of the cursor. Each run starts again with the first settings
// and no tags, so expected values count from there and not from the previous run.
class MenuTest : public ::testing::Test {
 protected:
  void Files(std::initializer_list<const char*> names) {
    // All files get the same ANSI text, whatever their extension, so labels such as the one for
    // GIF files come from the name.
    for (const char* name : names) dir.Write(name, "\x1b[1mart\r\n");
  }
  int Run(const std::string& script) { return viewer_run::Run(script, viewer_run::ConfigFor(dir.path())); }
  // The names the cursor stood on, in order, each once per stay.
  std::vector<std::string> CursorWalk(const std::string& script) {
    viewer_run::RecordingDisplay display(script);
    viewer_run::Run(display, viewer_run::ConfigFor(dir.path()));
    std::vector<std::string> walk;
    for (const viewer_run::Snapshot& shot : display.snapshots()) {
      std::string name = HighlightedName(shot);
      // Snapshots without a highlighted name are skipped and repeats are joined. Only neighbours
      // are compared, so A, B, A remains three stays.
      if (!name.empty() && (walk.empty() || walk.back() != name)) walk.push_back(name);
    }
    return walk;
  }
  std::string Text(int row, int col, size_t length) { return screen::Row(row).substr(col - 1, length); }
  TempDir dir;
};

TEST_F(MenuTest, TheListShowsNamesDescriptionsColoursAndScrollMarks) {
  Files({"LOGO.ANS", "PIC.ASC", "X.AVT", "Y.GIF"});
  dir.MakeDir("ART");
  // The name fills 12 cells, seven dashes follow, and the next character picks the colour: C shows
  // as attribute 3 and E as 5.
  dir.Write("BRI-VIEW.DSC", "LOGO.ANS    -------CThe logo\r\nX.AVT       -------EAvatar piece\r\n");
  Run("");
  EXPECT_EQ(ListedName(1), ".\\");
  EXPECT_EQ(ListedName(2), "..\\");
  EXPECT_EQ(ListedName(3), "ART\\");
  EXPECT_EQ(ListedName(4), "LOGO.ANS");
  EXPECT_EQ(ListedName(5), "PIC.ASC");
  EXPECT_EQ(HighlightedName(), ".\\");
  EXPECT_EQ(screen::Attr(21, 3), 3);
  EXPECT_EQ(Text(20, 20, 13), " <Directory> ");
  EXPECT_EQ(screen::Attr(20, 21), 9);
  EXPECT_EQ(Text(23, 20, 9), "The logo ");
  EXPECT_EQ(screen::Attr(23, 20), 3);
  EXPECT_EQ(Text(24, 20, 29), std::string(29, ' '));  // PIC.ASC has no label
  // Column 18 carries the scroll marks: 25 in the bottom row when entries follow below the window,
  // 24 in the top row when some lie above it.
  EXPECT_EQ(screen::Char(24, 18), 25);
  EXPECT_EQ(screen::Char(20, 18), ' ');
  EXPECT_EQ(screen::Char(22, 2), ' ');
  EXPECT_EQ(Text(17, 26, 32), titleString);

  // Five Downs go to entry 6 of seven. The window holds five, so it scrolls by one and begins with
  // ..\.
  Run("key Down\nkey Down\nkey Down\nkey Down\nkey Down");
  EXPECT_EQ(ListedName(1), "..\\");
  EXPECT_EQ(ListedName(5), "X.AVT");
  EXPECT_EQ(HighlightedName(), "X.AVT");
  EXPECT_EQ(Text(24, 20, 13), "Avatar piece ");
  EXPECT_EQ(screen::Attr(24, 20), 5);
  EXPECT_EQ(screen::Char(20, 18), 24);
  EXPECT_EQ(screen::Char(24, 18), 25);

  Run("key End\nwait 1");
  EXPECT_EQ(ListedName(5), "Y.GIF");
  EXPECT_EQ(HighlightedName(), "Y.GIF");
  EXPECT_EQ(Text(24, 20, 17), "  HighRez Grafic ");
  EXPECT_EQ(screen::Char(24, 18), ' ');
  EXPECT_EQ(screen::Char(20, 18), 24);
}

TEST_F(MenuTest, TheSettingsFieldsShowTheFirstValues) {
  Run("");
  EXPECT_EQ(Text(21, 57, 20), "25/30 Lines/Scrl-BK ");
  EXPECT_EQ(Text(22, 57, 21), "Default (ans-gif-avt)");
  EXPECT_EQ(Text(23, 59, 20), "320x200x256         ");
  EXPECT_EQ(Text(24, 62, 9), " Off     ");
  // The delay bar at level 1: one middle piece between its two ends.
  EXPECT_EQ(Text(20, 58, 5), " \xCD\xCE\xCF ");
  for (int col : {57, 58, 59, 62}) EXPECT_EQ(screen::Attr(21, col), 3);
}

// The column of the title's bright pair, or 0 when the title shows none.
int ShinePosition(const viewer_run::Snapshot& page) {
  // The title fills these 32 cells. Scanning from the left returns the first cell of the pair, so
  // a pair counts as one position.
  for (int col = 26; col <= 57; ++col)
    if (page.Attr(17, col) == 0x79) return col;
  return 0;
}

TEST_F(MenuTest, TheTitleShinesAlongAndOnPastMidnight) {
  pc::Config config = viewer_run::ConfigFor(dir.path());
  config.timeOfDayStart = 86'400 - 2.5;  // the menu comes up half a second before midnight
  viewer_run::RecordingDisplay display("wait 3");
  viewer_run::Run(display, config);
  // Sets drop repeated positions, so their sizes count how far the shine moved. The clock falls
  // back to zero 2.5 seconds into the run, and the 20 positions after that show that the movement
  // goes on.
  std::set<int> before, after;
  for (const viewer_run::Snapshot& shot : display.snapshots()) {
    int col = ShinePosition(shot);
    if (col != 0) (shot.seconds < 2.5 ? before : after).insert(col);
  }
  EXPECT_GE(before.size(), 3u);
  EXPECT_GE(after.size(), 20u);
  for (int col = 26; col <= 57; ++col) {
    uint8_t attr = screen::Attr(17, col);
    EXPECT_TRUE(attr == 0x70 || attr == 0x79) << col;
  }
}

TEST_F(MenuTest, FiveIdleMinutesStartTheScreenSaverAndAKeyBringsTheMenuBack) {
  Files({"A.ANS"});
  struct Case {
    const char* script;
    double timeOfDayStart;
    bool saver;
  };
  // The limit lies between 299 and 301 idle seconds. In the last case midnight comes 150 seconds
  // into the run and about 250 seconds remain, so neither part is long enough.
  const Case cases[] = {
      {"wait 301", 43'200, true},
      {"wait 299", 43'200, false},
      {"wait 250\nkey Down\nwait 250", 43'200, false},  // every key restarts the count
      {"wait 400", 86'400 - 150, false},               // the clock restarted at midnight
  };
  for (const Case& c : cases) {
    pc::Config config = viewer_run::ConfigFor(dir.path());
    config.timeOfDayStart = c.timeOfDayStart;
    viewer_run::Run(c.script, config);
    EXPECT_EQ(vga::InGraphicsMode(), c.saver) << c.script;
    if (c.saver) {
      EXPECT_EQ(vga::Width(), 1024);
    }
  }
  // Any picture of the saver must be gone by the end: the key returns to text mode, and the title
  // and cursor are drawn again.
  Run("wait 301\nkey x\nwait 3");
  EXPECT_FALSE(vga::InGraphicsMode());
  EXPECT_EQ(Text(17, 26, 32), titleString);
  EXPECT_EQ(HighlightedName(), ".\\");
}

TEST_F(MenuTest, UpAndDownStopAtTheEnds) {
  Files({"ONLY.ANS"});
  // The list has three entries, so the last two Downs have no effect, and no scroll marks appear.
  Run("key Down\nkey Down\nkey Down\nkey Down");
  EXPECT_EQ(HighlightedName(), "ONLY.ANS");
  EXPECT_EQ(listRow, 3);
  EXPECT_EQ(screen::Char(20, 18), ' ');
  EXPECT_EQ(screen::Char(24, 18), ' ');
  // The first Up finds the cursor already at the top and is ignored; the last one is ignored too.
  Run("key Up\nkey Down\nkey Up\nkey Up");
  EXPECT_EQ(HighlightedName(), ".\\");
  EXPECT_EQ(listTop, 0);
}

TEST_F(MenuTest, HomeEndAndPagingRunVisiblyOneEntryAtATime) {
  Files({"F01.ANS", "F02.ANS", "F03.ANS", "F04.ANS", "F05.ANS", "F06.ANS", "F07.ANS", "F08.ANS"});
  std::vector<std::string> all = {".\\", "..\\", "F01.ANS", "F02.ANS", "F03.ANS",
                                  "F04.ANS", "F05.ANS", "F06.ANS", "F07.ANS", "F08.ANS"};
  EXPECT_EQ(CursorWalk("key End\nwait 1"), all);
  std::vector<std::string> endThenHome = all;
  // The way back starts one before the last entry, because F08.ANS was already recorded as the end
  // of the way down.
  for (auto it = all.rbegin() + 1; it != all.rend(); ++it) endThenHome.push_back(*it);
  EXPECT_EQ(CursorWalk("key End\nwait 1\nkey Home\nwait 1"), endThenHome);
  // From the top row PgDn walks to the fifth and last row of the window, and PgUp takes the same
  // four steps back.
  EXPECT_EQ(CursorWalk("key PgDn\nwait 1"), (std::vector<std::string>{".\\", "..\\", "F01.ANS", "F02.ANS", "F03.ANS"}));
  EXPECT_EQ(CursorWalk("key PgDn\nwait 1\nkey PgUp\nwait 1"),
            (std::vector<std::string>{".\\", "..\\", "F01.ANS", "F02.ANS", "F03.ANS", "F02.ANS", "F01.ANS", "..\\",
                                      ".\\"}));
}

TEST_F(MenuTest, ALetterWalksToTheFirstNameWithIt) {
  Files({"A.ANS", "B.ANS", "C1.ANS", "C2.ANS", "C3.ANS", "C4.ANS", "D.ANS", "D2.ANS"});
  // A lower-case d matches, and the walk ends at D.ANS without going on to D2.ANS.
  EXPECT_EQ(CursorWalk("key d\nwait 1"), (std::vector<std::string>{".\\", "..\\", "A.ANS", "B.ANS", "C1.ANS",
                                                                     "C2.ANS", "C3.ANS", "C4.ANS", "D.ANS"}));
  // No name begins with Z, so the cursor stays on entry 9.
  Run("key d\nwait 1\nkey Z\nwait 1");
  EXPECT_EQ(HighlightedName(), "D.ANS");
  EXPECT_EQ(listTop + listRow, 9);
  // Entry 9 needs a window with at least four entries above it. Scrolling up just far enough to
  // show B.ANS, entry 4, would leave listTop at 3; the 0 shows the window back at the start.
  Run("key d\nwait 1\nkey B\nwait 1");
  EXPECT_EQ(HighlightedName(), "B.ANS");
  EXPECT_EQ(listTop, 0);
}

TEST_F(MenuTest, ViewModeGifModeAndScrollBackFields) {
  Run("key F3");
  EXPECT_EQ(Text(21, 57, 20), "43/50 Lines         ");
  // F3 goes round three modes: two presses reach the third, and three return to the first.
  Run("key F3\nkey F3");
  EXPECT_EQ(Text(21, 57, 20), "640x480x16 VGA      ");
  Run("key F3\nkey F3\nkey F3");
  EXPECT_EQ(Text(21, 57, 20), "25/30 Lines/Scrl-BK ");

  // Switching scroll-back on also puts the view mode back from 43/50 lines to 25/30.
  Run("key F3\nkey F4");
  EXPECT_EQ(Text(24, 62, 12), " 8017 Frames");
  EXPECT_EQ(Text(21, 57, 20), "25/30 Lines/Scrl-BK ");
  // That is 25 rows more than the 8017 shown, as many as the text screen has.
  EXPECT_EQ(settings.storeRowsInUse, 8042);
  Run("key F4\nkey F4");
  EXPECT_EQ(Text(24, 62, 9), " Off     ");
  EXPECT_EQ(settings.storeRowsInUse, 0);

  // The index starts at 1, so two presses give 3.
  Run("key F5\nkey F5");
  EXPECT_EQ(settings.gifModeIndex, 3);
  EXPECT_EQ(Text(23, 59, 20), "640x480x256         ");
}

TEST_F(MenuTest, SpaceTagsFilesOnlyAndStepsDownWithinTheList) {
  dir.MakeDir("SUB");
  Files({"A.ANS", "B.ANS"});
  // Five entries fill rows 20 to 24, with A.ANS on row 23 and B.ANS on row 24. In the last case
  // the first Space tags A.ANS and steps down, the second tags B.ANS in place, and F8 clears both.
  struct Case {
    const char* script;
    const char* cursor;
    std::vector<int> taggedRows;
  } cases[] = {
      {"key Down\nkey Down\nkey Space\nwait 1", "SUB\\", {}},
      {"key Down\nkey Down\nkey Down\nkey Space\nwait 1", "B.ANS", {23}},
      {"key End\nwait 1\nkey Space\nwait 1", "B.ANS", {24}},
      {"key End\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1", "B.ANS", {}},
      {"key Down\nkey Down\nkey Down\nkey Space\nkey Space\nwait 1\nkey F8\nwait 1", "B.ANS", {}},
  };
  for (const Case& c : cases) {
    Run(c.script);
    EXPECT_EQ(HighlightedName(), c.cursor) << c.script;
    // All five rows are looked at, so a mark in a wrong row fails as well.
    for (int row = 20; row <= 24; ++row) {
      bool tagged = std::find(c.taggedRows.begin(), c.taggedRows.end(), row) != c.taggedRows.end();
      EXPECT_EQ(screen::Char(row, 2), tagged ? 0x91 : ' ') << c.script << " row " << row;
      if (tagged) {
        EXPECT_EQ(screen::Attr(row, 2), 9) << c.script;
      }
    }
  }
}

TEST_F(MenuTest, F5TypesInEachResolutionLabelInTurn) {
  // 512 KB of video memory: four labels.
  const std::string labels[] = {"320x200x256         ", "640x400x256         ", "640x480x256         ",
                                "800x600x256         "};
  pc::Config config = viewer_run::ConfigFor(dir.path());
  config.videoMemoryKb = 512;
  std::string script;
  // Each pass is a new run with one more F5 than the last. The fifth pass, with four presses,
  // comes round to 4 % 4 + 1 = 1 and the first label.
  for (int presses = 0; presses <= 4; ++presses) {
    viewer_run::Run(script + "wait 1", config);
    EXPECT_EQ(settings.gifModeIndex, presses % 4 + 1);
    EXPECT_EQ(Text(23, 59, 20), labels[presses % 4]);
    // Once the label is complete, its 20 cells must all be back in the field's normal colour.
    for (int col = 59; col < 79; ++col) EXPECT_EQ(screen::Attr(23, col), 3) << presses << " " << col;
    script += "key F5\n";
  }
}

TEST_F(MenuTest, TooLittleMemoryStillSwitchesScrollBackOn) {
  pc::Config config = viewer_run::ConfigFor(dir.path());
  config.freeFarBytes = 50'000;
  viewer_run::Run("key F4", config);
  // The minus sign stands in column 62, where a positive count has a blank.
  EXPECT_EQ(Text(24, 62, 10), "-24 Frames");
}

TEST_F(MenuTest, DelayKeysMoveTheBar) {
  // A bar of level n takes n + 4 cells: a blank on either side, two end pieces and n middle
  // pieces.
  auto Bar = [](int level) { return " \xCD" + std::string(level, '\xCE') + "\xCF "; };
  // The level starts at 1 and Left cannot lower it further. Fifteen Rights lead to 16; F6 then
  // goes to 17, the top, and turns the step to -1. After seventeen Rights and two F6 the level is
  // 16 with the step pointing down.
  struct Case {
    const char* script;
    int16_t level, step;
  } cases[] = {
      {"key Right\nkey Right", 3, 1},
      {"key Left", 1, 1},
      {"key F6\nkey F6", 3, 1},
      {"key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\n"
       "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey F6",
       17, -1},
      {"key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\n"
       "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey F6\nkey F6",
       16, -1},
  };
  for (const Case& c : cases) {
    Run(c.script);
    EXPECT_EQ(settings.delayLevel, c.level) << c.script;
    EXPECT_EQ(settings.delayStep, c.step) << c.script;
    EXPECT_EQ(Text(20, 58, c.level + 4), Bar(c.level)) << c.script;
  }
}

TEST_F(MenuTest, EnterChangesIntoADirectoryAndBack) {
  Files({"TOP.ANS"});
  dir.Write("SUB/INNER.ANS", "x");
  // The description file lies in the start directory, yet its entry has to label a file inside
  // SUB.
  dir.Write("BRI-VIEW.DSC", "INNER.ANS   -------2Described at the top\r\n");
  const std::string tagTopAndEnterSub = "key Down\nkey Down\nkey Down\nkey Space\nwait 1\nkey Up\nkey Enter\nwait 2\n";
  Run(tagTopAndEnterSub);
  EXPECT_EQ(ListedName(3), "INNER.ANS");
  EXPECT_EQ(Text(22, 20, 21), "Described at the top ");
  // One Down inside SUB reaches ..\, and Enter goes back up. The tag set on TOP.ANS before must
  // not reappear in the new list.
  Run(tagTopAndEnterSub + "key Down\nkey Enter\nwait 2");
  EXPECT_EQ(ListedName(3), "SUB\\");
  EXPECT_EQ(ListedName(4), "TOP.ANS");
  for (int row = 20; row <= 24; ++row) EXPECT_EQ(screen::Char(row, 2), ' ') << row;
}

TEST_F(MenuTest, ADirectoryGoneSinceTheListingLeavesTheMenuAsItWas) {
  dir.MakeDir("GONE");
  Files({"A.ANS"});
  viewer_run::RecordingDisplay display("key Down\nkey Down\nwait 1\nkey Enter\nwait 1\nkey Down");
  // The menu is up after about two seconds, so this falls in the first wait, after the listing and
  // before Enter.
  display.At(2.5, [&] { std::filesystem::remove(dir.path() + "/GONE"); });
  viewer_run::Run(display, viewer_run::ConfigFor(dir.path()));
  EXPECT_EQ(ListedName(3), "GONE\\");
  // The Down after the failed Enter still moves the cursor, so the menu goes on taking keys.
  EXPECT_EQ(HighlightedName(), "A.ANS");
}

TEST_F(MenuTest, ALongDescriptionStopsAtTheLastCellOfThePage) {
  Files({"A.ANS", "B.ANS", "C.ANS"});
  // From column 20 a row has 61 cells left. From row 20 that makes 61 + 5 * 80 = 461 cells to the
  // end of row 25, from row 24 only 61 + 80 = 141.
  struct Case {
    const char* entry;
    int row;
    size_t room;  // cells from column 20 of the row to the end of the page
  } cases[] = {{".\\", 20, 461}, {"C.ANS", 24, 141}};
  for (const Case& c : cases) {
    std::string text(600, 'x');
    // The L marks the last character that fits; the 600 characters run well past it in both cases.
    text[c.room - 1] = 'L';
    // Padding with blanks and cutting at 12 puts the dashes in the same place for both names.
    dir.Write("BRI-VIEW.DSC", (std::string(c.entry) + "            ").substr(0, 12) + "-------4" + text + "\r\n");
    Run("");
    EXPECT_EQ(screen::Char(c.row, 20), 'x') << c.entry;
    EXPECT_EQ(screen::Char(25, 79), 'x') << c.entry;
    EXPECT_EQ(screen::Char(25, 80), 'L') << c.entry;
    EXPECT_EQ(screen::Attr(25, 80), 4) << c.entry;
    // A page of 80 by 25 cells takes 4000 bytes. The 96 bytes up to 4096 are where text written
    // past the last cell would land; even offsets hold the characters.
    const uint8_t* gap = mem::Ram(0xB8000 + 4000);
    for (int i = 0; i < 96; i += 2) ASSERT_NE(gap[i], 'x') << c.entry << ' ' << i;
  }
}

}  // namespace

namespace {

TEST_F(MenuTest, StartedOnAFileTheCursorComesUpOnItByItsDosName) {
  Files({"a.ans", "b.ans", "c.ans", "d.ans", "e.ans", "long file name.ans", "z.ans"});
  pc::Config config = viewer_run::ConfigFor(dir.path());
  // The start file is given by its host name, while the list carries the short DOS form, so the
  // cursor is found only if the name is translated first.
  config.hostStartFile = "long file name.ans";
  viewer_run::Run("wait 3", config);
  EXPECT_EQ(HighlightedName(), "LONGFI~1.ANS");
  // A start file that does not exist leaves the cursor on the first entry.
  config.hostStartFile = "not there.ans";
  viewer_run::Run("wait 3", config);
  EXPECT_EQ(HighlightedName(), ".\\");
}

}  // namespace
