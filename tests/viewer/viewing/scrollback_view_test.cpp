// The scroll-back view: read steps, the position line, Up and Down, the store limit and reset.
#include <gtest/gtest.h>

#include <string>

#include "platform/bios/mouse.h"
#include "tests/viewer/viewing/viewing_run.h"
#include "viewer/core/screen_state.h"
#include "viewer/state/viewing_flags.h"
#include "viewer/viewing/view_file.h"

namespace viewing_test {
namespace {

// Makes the text exactly 80 cells, a whole screen row, so that comparing it with Row also catches
// characters left over to the right of the text. Text longer than 80 is cut.
std::string Padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

// Each line carries its own number, counted from 1, so the text of a screen row tells which line
// of the file it shows.
std::string Numbered(int count) {
  return Lines(count, [](int i) { return "Line " + std::to_string(i); });
}

// n is the file line on screen row 1 and m the highest such position known so far. The result is
// shorter than a row (76 characters for LONG.ANS at 1 / 1), so the tests look for it at the start
// of row 25 instead of comparing the whole row.
std::string PositionLine(const std::string& name, int n, int m) {
  return "    " + name + " \xB3 ScrollBack  ( " + std::to_string(n) + " / " + std::to_string(m) +
         " ) \xB3 Space/CR - Next \xB3 Esc - Files        ";
}

// Views each file in turn in the scroll-back mode, as the batch loop hands them over.
void ViewWithScrollBack(const std::vector<std::string>& names, int16_t storeRows, int16_t* menu = nullptr) {
  // storeRows limits the history: a screen takes 24 rows, so 500 leaves ample room for these
  // files, while 30 and 23 are used to reach the limits.
  PrepareViewer(names, kMode25, storeRows);
  for (const std::string& name : names) ViewAsTheBatchLoopDoes(name);
  // Copied after the last file only, so with several files the caller sees the state the last one
  // left.
  if (menu) *menu = returnToMenu;
}

// Screen rows 1..24 hold "Line first" .. onward, as far as the file goes.
void ExpectLinesFrom(const TextShot& shot, int first, int last) {
  for (int row = 1; row <= 24; ++row) {
    int line = first + row - 1;
    EXPECT_EQ(shot.Row(row), Padded(line <= last ? "Line " + std::to_string(line) : "")) << "row " << row;
  }
}

// The pause after each press gives the viewer time to act on it, so a shot that follows shows the
// result of all the presses.
std::string Keys(const std::string& key, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += "key " + key + "\nwait 0.05\n";
  return script;
}

// Three Downs read three new lines, so both numbers go from 1 to 4. Two Ups move only the top
// line, giving 2 / 4, and the next Down steps through lines already read, giving 3 / 4 with the
// second number unchanged.
TEST(ScrollBackView, LongFileStartsAtOneOfOneAndDownReadsOneLineAtATime) {
  ViewingRun run;
  run.File("LONG.ANS", Numbered(100));
  int16_t menu = -1;
  run.Run("wait 0.2\nshot first\n" + Keys("Down", 3) + "shot down\n" + Keys("Up", 2) + "shot up\n" +
              Keys("Down", 1) + "shot again\nkey Esc\n",
          [&] { ViewWithScrollBack({"LONG.ANS"}, 500, &menu); });
  TextShot first = run.Text("first");
  ExpectLinesFrom(first, 1, 100);
  EXPECT_EQ(first.Row(25).substr(0, PositionLine("LONG.ANS", 1, 1).size()), PositionLine("LONG.ANS", 1, 1));
  ExpectLinesFrom(run.Text("down"), 4, 100);
  EXPECT_EQ(run.Text("down").Row(25).find(PositionLine("LONG.ANS", 4, 4)), 0u);
  ExpectLinesFrom(run.Text("up"), 2, 100);
  EXPECT_EQ(run.Text("up").Row(25).find(PositionLine("LONG.ANS", 2, 4)), 0u);
  ExpectLinesFrom(run.Text("again"), 3, 100);
  EXPECT_EQ(run.Text("again").Row(25).find(PositionLine("LONG.ANS", 3, 4)), 0u);
  EXPECT_EQ(menu, 1);
}

TEST(ScrollBackView, PgDnAndPgUpMoveAScreenOfLinesBy24StepsOfDownAndUp) {
  ViewingRun run;
  run.File("LONG.ANS", Numbered(100));
  run.Run("wait 0.2\n" + Keys("PgDn", 1) + "shot page\n" + Keys("PgDn", 1) + "shot two\n" + Keys("PgUp", 1) +
              "shot back\n" + Keys("PgUp", 2) + "shot top\nkey Esc\n",
          [&] { ViewWithScrollBack({"LONG.ANS"}, 500); });
  // Reading ahead as Down does, each step a line more; Up stops at the first line, so the second
  // PgUp only takes what is left.
  struct Stop {
    const char* shot;
    // top is the first number of the position line and known the second. Paging down gives 1 + 24
    // = 25 and 25 + 24 = 49; paging back up lowers top, while known stays at 49.
    int top, known;
  } stops[] = {{"page", 25, 25}, {"two", 49, 49}, {"back", 25, 49}, {"top", 1, 49}};
  for (const Stop& stop : stops) {
    ExpectLinesFrom(run.Text(stop.shot), stop.top, 100);
    EXPECT_EQ(run.Text(stop.shot).Row(25).find(PositionLine("LONG.ANS", stop.top, stop.known)), 0u) << stop.shot;
  }
}

TEST(ScrollBackView, PgDnPastTheEndOfTheFileEndsWhereAsManyDownsEnd) {
  // Each call views the file in a run of its own, so the two key sequences start from the same
  // state. The returned rows include the position line, at index 24 because the vector counts from
  // 0.
  auto shown = [](const std::string& keys) {
    ViewingRun run;
    run.File("SHORT.ANS", Numbered(30));
    run.Run("wait 0.2\n" + keys + "shot end\nkey Esc\n", [&] { ViewWithScrollBack({"SHORT.ANS"}, 500); });
    return run.Text("end").rows;
  };
  std::vector<std::string> paged = shown(Keys("PgDn", 3));
  EXPECT_EQ(paged, shown(Keys("Down", 72)));
  EXPECT_EQ(paged.at(24).find(PositionLine("SHORT.ANS", 8, 8)), 0u) << paged.at(24);
}

// Five lines fit on the first screen, so the first read already meets the end of the file and
// counts the one blank row more: 1 / 2 before any key. Up has nothing above to show, and the
// second Down changes nothing.
TEST(ScrollBackView, ShortFileShowsOneOfTwoThenOneBlankRowMore) {
  ViewingRun run;
  run.File("SHORT.ANS", Numbered(5));
  run.Run("wait 0.2\nshot first\n" + Keys("Up", 1) + "shot up\n" + Keys("Down", 1) + "shot down\n" +
              Keys("Down", 1) + "shot more\nkey Enter\n",
          [&] { ViewWithScrollBack({"SHORT.ANS"}, 500); });
  EXPECT_EQ(run.Text("first").Row(25).find(PositionLine("SHORT.ANS", 1, 2)), 0u);
  ExpectLinesFrom(run.Text("up"), 1, 5);
  EXPECT_EQ(run.Text("up").Row(25).find(PositionLine("SHORT.ANS", 1, 2)), 0u);
  for (const char* shot : {"down", "more"}) {
    ExpectLinesFrom(run.Text(shot), 2, 5);
    EXPECT_EQ(run.Text(shot).Row(25).find(PositionLine("SHORT.ANS", 2, 2)), 0u) << shot;
    // The blank row that scrolled in at the bottom has attribute 3, which a comparison of the text
    // alone would not show.
    EXPECT_EQ(run.Text(shot).Attr(24, 1), 3);
  }
}

TEST(ScrollBackView, TheEndOfTheFileAllowsOneBlankRowMore) {
  // One line more than a screen: the read after the first Down meets the end of the file.
  ViewingRun run;
  run.File("LONGER.ANS", Numbered(25));
  run.Run("wait 0.2\n" + Keys("Down", 1) + "shot read\n" + Keys("Down", 1) + "shot end\n" + Keys("Down", 1) +
              "shot still\nkey Enter\n",
          [&] { ViewWithScrollBack({"LONGER.ANS"}, 500); });
  ExpectLinesFrom(run.Text("read"), 2, 25);
  EXPECT_EQ(run.Text("read").Row(25).find(PositionLine("LONGER.ANS", 2, 3)), 0u);
  for (const char* shot : {"end", "still"}) {
    ExpectLinesFrom(run.Text(shot), 3, 25);
    EXPECT_EQ(run.Text(shot).Row(25).find(PositionLine("LONGER.ANS", 3, 3)), 0u) << shot;
  }
}

TEST(ScrollBackView, EmptyFileReadsOneOfTwo) {
  ViewingRun run;
  // 0x1A is the DOS end-of-file character, so the text after it must not appear: the file counts
  // as empty although it has bytes.
  run.File("EMPTY.ANS", "\x1a" "Line 1\r\n");
  run.Run("wait 0.2\nshot first\nkey Enter\n", [&] { ViewWithScrollBack({"EMPTY.ANS"}, 500); });
  ExpectLinesFrom(run.Text("first"), 1, 0);
  EXPECT_EQ(run.Text("first").Row(25).find(PositionLine("EMPTY.ANS", 1, 2)), 0u);
}

TEST(ScrollBackView, DownIsRefusedAtTheStoreLimit) {
  ViewingRun run;
  run.File("LONG.ANS", Numbered(100));
  // Six of the ten Downs move the top line from 1 to 7; the other four must leave screen and
  // position line as they are.
  run.Run("wait 0.2\n" + Keys("Down", 10) + "shot limit\nkey Enter\n", [&] { ViewWithScrollBack({"LONG.ANS"}, 30); });
  // 30 rows hold the screens with top rows 0..6.
  ExpectLinesFrom(run.Text("limit"), 7, 100);
  EXPECT_EQ(run.Text("limit").Row(25).find(PositionLine("LONG.ANS", 7, 7)), 0u);
}

TEST(ScrollBackView, AClearScreenAfterTheFirstPageLandsOverTheHistory) {
  ViewingRun run;
  // The 24 numbered lines fill the first page exactly, so the clear-screen sequence is met only by
  // the read that Down causes.
  run.File("CLEAR.ANS", Numbered(24) + "\x1b[2J" + Lines(30, [](int i) { return "New " + std::to_string(i); }));
  run.Run("wait 0.2\n" + Keys("Down", 1) + "shot cleared\n" + Keys("Up", 1) + "shot history\nkey Enter\n",
          [&] { ViewWithScrollBack({"CLEAR.ANS"}, 500); });
  // The read after Down met the clear and filled a new screen: New 1..New 24.
  TextShot cleared = run.Text("cleared");
  for (int row = 1; row <= 24; ++row)
    EXPECT_EQ(cleared.Row(row), Padded("New " + std::to_string(row))) << row;
  TextShot history = run.Text("history");
  EXPECT_EQ(history.Row(1), Padded("Line 1"));
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(history.Row(row), Padded("New " + std::to_string(row - 1))) << row;
}

TEST(ScrollBackView, AShorterFileAfterALongerOneShowsNoTraceOfIt) {
  ViewingRun run;
  run.File("LONG.ANS", Numbered(100));
  run.File("SHORT.ANS", Numbered(3));
  // The five Downs fill more of the store than the short file needs, so rows not reset between the
  // files would show up after the Down in SHORT.ANS.
  run.Run("wait 0.2\n" + Keys("Down", 5) + "key Enter\nwait 0.2\n" + Keys("Down", 1) + "shot short\nkey Enter\n",
          [&] { ViewWithScrollBack({"LONG.ANS", "SHORT.ANS"}, 500); });
  TextShot shot = run.Text("short");
  ExpectLinesFrom(shot, 2, 3);
  // Checks the colour as well, since a blank cell could still carry an attribute from the longer
  // file.
  for (int row = 3; row <= 24; ++row) EXPECT_EQ(shot.Attr(row, 1), 3) << row;
}

TEST(ScrollBackView, EndKeysAndAMouseButton) {
  struct Case {
    const char* what;
    std::string script;
    int16_t menu;
  } cases[] = {{"Enter", "wait 0.2\nkey Enter\n", 0},
               {"Space", "wait 0.2\nkey Space\n", 0},
               {"Esc", "wait 0.2\nkey Esc\n", 1},
               {"a click", "wait 0.2\nclick 40 10 left\n", 0},
               {"other keys do nothing", "wait 0.2\nkey x\nwait 0.1\nkey F1\nwait 0.1\nkey Esc\n", 1}};
  for (const Case& c : cases) {
    ViewingRun run;
    run.File("LONG.ANS", Numbered(100));
    // 5 is neither of the expected values, so it would remain visible if the view never got as far
    // as storing its result.
    int16_t menu = 5;
    bool returned = false;
    pc::Config config = testing_support::VirtualConfig();
    config.mouse = 1;
    run.Run(c.script, [&] {
      ViewWithScrollBack({"LONG.ANS"}, 500, &menu);
      returned = true;
    }, config);
    EXPECT_TRUE(returned) << c.what;
    EXPECT_EQ(menu, c.menu) << c.what;
  }
}

TEST(ScrollBackView, AButtonHeldDownEndsEveryFilesKeyWait) {
  // The button is polled, not queued: it reads as Space at every key wait, file after file.
  ViewingRun run;
  run.File("ONE.ANS", Numbered(100));
  run.File("TWO.ANS", Numbered(100));
  pc::Config config = testing_support::VirtualConfig();
  config.mouse = 1;
  int16_t menu = 5;
  bool returned = false;
  run.Run("wait 1\n", [&] {
    // Pressed before the first file and never released. The script sends no key, so only the
    // button can end the two waits.
    mouse::HostButton(0, true);
    ViewWithScrollBack({"ONE.ANS", "TWO.ANS"}, 500, &menu);
    returned = true;
  }, config);
  EXPECT_TRUE(returned);
  EXPECT_EQ(menu, 0);
  // Shows that the second file was really reached, and that the first did not end the batch.
  EXPECT_EQ(currentFileName, "TWO.ANS");
}

TEST(ScrollBackView, TheGlintTravelsAlongThePositionLine) {
  ViewingRun run;
  run.File("LONG.ANS", Numbered(100));
  run.Run("wait 0.5\nshot early\nwait 0.5\nshot later\nkey Enter\n", [&] { ViewWithScrollBack({"LONG.ANS"}, 500); });
  auto brightCells = [&](const char* name) {
    std::vector<int> cols;
    TextShot shot = run.Text(name);
    for (int col = 1; col <= 80; ++col)
      if (shot.Attr(25, col) == 15) cols.push_back(col);
    return cols;
  };
  std::vector<int> early = brightCells("early"), later = brightCells("later");
  // Exactly one cell may have attribute 15. Asserted first because the checks below index the
  // vectors.
  ASSERT_EQ(early.size(), 1u);
  ASSERT_EQ(later.size(), 1u);
  // About 18 timer ticks a second, one step a tick.
  EXPECT_NEAR(later[0] - early[0], 9, 2);
  EXPECT_EQ(run.Text("early").Attr(25, 1), 1);
  // The spot's ten cells, from dim to bright and back; the brightest is the sixth.
  const int spot[10] = {1, 5, 9, 13, 11, 15, 11, 13, 9, 5};
  // The spot starts five cells left of its brightest one, so column 6 is the lowest that keeps all
  // its cells on the screen: 6 - 5 = 1.
  ASSERT_GE(early[0], 6);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(run.Text("early").Attr(25, early[0] - 5 + k), spot[k]) << k;
}

// The prompt stands on row 1 here, not on the status row, and ending it with Esc does not ask for
// the menu: the result is 0, unlike Esc in the view itself.
TEST(ScrollBackView, AMissingFileIsSkippedAfterThePausePrompt) {
  ViewingRun run;
  int16_t menu = -1;
  run.Run("wait 0.3\nshot missing\nkey Esc\n", [&] { ViewWithScrollBack({"GONE.ANS"}, 500, &menu); });
  EXPECT_EQ(run.Text("missing").Row(1).substr(35, 8), "-Paused-");
  EXPECT_EQ(menu, 0);
}

TEST(ScrollBackView, AStoreSmallerThanAScreenFallsBackToThePlainView) {
  ViewingRun run;
  run.File("LONG.ANS", Numbered(30));
  // 23 rows are one short of the 24 that a single screen takes.
  run.Run("wait 0.3\nshot plain\nkey Enter\n", [&] { ViewWithScrollBack({"LONG.ANS"}, 23); });
  TextShot shot = run.Text("plain");
  // The plain view draws the whole file: the window has scrolled to its end.
  EXPECT_EQ(shot.Row(23), Padded("Line 30"));
  // The pause prompt stands where the scroll-back view would show its position line.
  EXPECT_EQ(shot.Row(25).substr(35, 8), "-Paused-");
}

}  // namespace
}  // namespace viewing_test
