// ViewFile in the text modes, run as the batch loop runs it, with scripted keys.
#include <gtest/gtest.h>

#include <string>

#include "platform/bios/data_area.h"
#include "platform/machine/memory.h"
#include "tests/viewer/viewing/viewing_run.h"
#include "viewer/core/screen_state.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"
#include "viewer/viewing/view_file.h"

namespace viewing_test {
namespace {

using namespace std::string_literals;

// The file viewed in the 25-line mode as the batch loop hands it over.
void ViewIn25Lines(const std::string& name, int16_t delayLevel = 1) {
  PrepareViewer({name}, kMode25, 0, delayLevel);
  ViewAsTheBatchLoopDoes(name);
}

std::string Padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

const std::string kPromptRow = "  Space/CR - Next Ansi             -Paused-                 Escape - File Menu  ";

TEST(ViewFileText, LineEndsReachTheInterpreterAsCrLf) {
  struct Case {
    const char* what;
    std::string content;
    std::string row1, row2;
  } cases[] = {
      {"CR LF", "AB\r\nCD\r\n", "AB", "CD"},
      {"bare CR", "AB\rCD", "AB", "CD"},
      {"bare LF keeps the column where the file has a CR", "AB\nCD\r", "AB", "  CD"},
      {"CR after a bare LF stays in the line", "AB\n\rCD", "AB", "CD"},
      {"NUL dropped", "A\0B\r\n\0"s, "AB", ""},
      {"nothing behind 1Ah", "AB\x1a" "CD\r\nEF\r\n", "AB", ""},
      {"no line end at the end", "AB", "AB", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewingRun run;
    run.File("ART.ANS", c.content);
    int16_t menu = -1;
    run.Run("wait 1\nshot end\nkey Enter\n", [&] {
      ViewIn25Lines("ART.ANS");
      menu = returnToMenu;
    });
    TextShot shot = run.Text("end");
    EXPECT_EQ(shot.Row(1), Padded(c.row1));
    EXPECT_EQ(shot.Row(2), Padded(c.row2));
    EXPECT_EQ(shot.Row(3), Padded(""));
    EXPECT_EQ(shot.Row(25), kPromptRow);
    EXPECT_EQ(menu, 0);
  }
}

TEST(ViewFileText, EmptyFilesShowAClearedScreenAndTheEndPrompt) {
  for (const std::string& content : {""s, "\x1a" "behind the end marker\r\n"s}) {
    ViewingRun run;
    run.File("EMPTY.ANS", content);
    bool returned = false;
    run.Run("wait 0.5\nshot end\nkey Esc\n", [&] {
      ViewIn25Lines("EMPTY.ANS");
      returned = returnToMenu == 1;
    });
    EXPECT_TRUE(returned);
    TextShot shot = run.Text("end");
    for (int row = 1; row <= 24; ++row) {
      EXPECT_EQ(shot.Row(row), Padded("")) << row;
      EXPECT_EQ(shot.Attr(row, 1), 3);
    }
    EXPECT_EQ(shot.Row(25).substr(35, 8), "-Paused-");
  }
}

TEST(ViewFileText, AMouseButtonAtTheEndPromptGoesOnWithTheNextFile) {
  ViewingRun run;
  run.File("ART.ANS", "art\r\n");
  pc::Config config = testing_support::VirtualConfig();
  config.mouse = 1;
  bool returned = false;
  int16_t menu = -1;
  run.Run("wait 0.5\nclick 40 12 right\n", [&] {
    ViewIn25Lines("ART.ANS");
    menu = returnToMenu;
    returned = true;
  }, config);
  EXPECT_TRUE(returned);
  EXPECT_EQ(menu, 0);
}

TEST(ViewFileText, StatusLineIsDrawnBeforeTheArtAndKeptBelowIt) {
  ViewingRun run;
  run.File("TALL.ANS", Lines(40, [](int i) { return "line " + std::to_string(i) + std::string(60, '.'); }));
  // Level 2: 1.6 ms a character, so the shot at 0.5 s sees the file half drawn.
  run.Run("wait 0.5\nshot drawing\nwait 10\nkey Enter\n", [&] { ViewIn25Lines("TALL.ANS", 2); });
  TextShot shot = run.Text("drawing");
  EXPECT_EQ(shot.Row(25).substr(0, 40), " B r i s e n  V i e w  2.O \xB3 TALL.ANS \xB3 ");
  EXPECT_EQ(shot.Attr(25, 1), 0x1B);
  EXPECT_EQ(shot.Row(1).substr(0, 6), "line 1");
}

// 100-character lines at level 2 take 159 ms each.
std::string SlowLines(int count) {
  return Lines(count, [](int i) {
    std::string text = "L" + std::to_string(i) + " ";
    return text + std::string(100 - text.size(), '=');
  });
}

int LinesDrawn(const TextShot& shot) {
  int count = 0;
  for (int row = 1; row <= 24; ++row)
    if (shot.Row(row).find('=') != std::string::npos) ++count;
  return count;
}

TEST(ViewFileText, SpacePausesAfterTheCurrentLineAndEscStops) {
  // A 100-character line fills one row and 20 cells of the next.
  {
    ViewingRun run;
    run.File("SLOW.ANS", SlowLines(20));
    run.Run("wait 0.1\nkey Space\nwait 3\nshot paused\nkey x\nwait 0.05\nshot resumed\nwait 30\nkey Enter\n",
            [&] { ViewIn25Lines("SLOW.ANS", 2); });
    TextShot paused = run.Text("paused");
    EXPECT_EQ(LinesDrawn(paused), 2);
    EXPECT_EQ(paused.Row(3), Padded(""));
    TextShot resumed = run.Text("resumed");
    EXPECT_EQ(resumed.Row(3).substr(0, 3), "L2 ");
    EXPECT_EQ(resumed.Row(4), Padded(""));
  }
  struct Stop {
    const char* what;
    const char* keys;
    int linesDrawn;
  } stops[] = {
      {"Esc while drawing", "wait 0.1\nkey Esc\n", 2},
      // Esc ends the pause and stays pending: the viewer stops right after the next line.
      {"Esc during a pause", "wait 0.1\nkey Space\nwait 1\nkey Esc\n", 4},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.what);
    ViewingRun run;
    run.File("SLOW.ANS", SlowLines(20));
    run.Run(std::string(stop.keys) + "wait 2\nshot stopped\nkey Enter\n", [&] { ViewIn25Lines("SLOW.ANS", 2); });
    TextShot shot = run.Text("stopped");
    EXPECT_EQ(LinesDrawn(shot), stop.linesDrawn);
    EXPECT_EQ(shot.Row(25).substr(35, 8), "-Paused-");
  }
}

TEST(ViewFileText, PlusAndMinusStepTheDelayWithinItsRange) {
  struct Case {
    int16_t start;
    const char* key;
    int16_t after;
    const char* shown;
  } cases[] = {{16, "+", 17, "Delay: 100%"}, {2, "-", 1, "Delay: 0%"}, {9, "+", 11, "Delay: 62%"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.start));
    ViewingRun run;
    run.File("KEYS.ANS", Lines(6, [](int) { return std::string(30, '#'); }));
    // Two steps, then Space pauses after the third line so that the status line can be seen.
    std::string script = "key " + std::string(c.key) + "\nkey " + c.key +
                         "\nkey Space\nwait 2\nshot keys\nkey Esc\nwait 100\nkey Enter\n";
    int16_t level = 0;
    run.Run(script, [&] {
      ViewIn25Lines("KEYS.ANS", c.start);
      level = settings.delayLevel;
    });
    EXPECT_EQ(level, c.after);
    std::string status = run.Text("keys").Row(25);
    EXPECT_NE(status.find(c.shown), std::string::npos) << status;
    EXPECT_EQ(status.size(), 80u);
  }
}

TEST(ViewFileText, AOneCharacterLineDropsPlusAndMinus) {
  for (bool oneCharacter : {true, false}) {
    ViewingRun run;
    std::string second = oneCharacter ? "x" : "xy";
    run.File("ONE.ANS", std::string(100, '=') + "\r\n" + second + "\r\n" + std::string(100, '=') + "\r\n");
    int16_t level = 0;
    // The pause after the first line ends with "+", which the second line's key read then takes.
    run.Run("wait 0.05\nkey Space\nwait 1\nkey +\nwait 5\nkey Enter\n", [&] {
      ViewIn25Lines("ONE.ANS", 2);
      level = settings.delayLevel;
    });
    EXPECT_EQ(level, oneCharacter ? 2 : 3) << second;
  }
}

TEST(ViewFileText, FiftyLineModeDrawsRows1To49AndEndsIn25Rows) {
  ViewingRun run;
  run.File("FIFTY.ANS", Lines(60, [](int i) { return "row " + std::to_string(i); }));
  int rowsAfter = 0;
  run.Run("wait 1\nshot fifty\nkey Enter\n", [&] {
    PrepareViewer({"FIFTY.ANS"}, kMode50);
    SetTextLines(50);
    SetWindow(-1, 1, 1, 80, 50);
    delayActive = 1;
    ViewFile("FIFTY.ANS");
    rowsAfter = mem::Peek(bda::kSegment, bda::kRowsMinusOne) + 1;
  });
  TextShot shot = run.Text("fifty");
  ASSERT_EQ(shot.rows.size(), 50u);
  // 60 lines and the final line end scroll the 49-row window by 12.
  EXPECT_EQ(shot.Row(1), Padded("row 13"));
  EXPECT_EQ(shot.Row(48), Padded("row 60"));
  EXPECT_EQ(shot.Row(49), Padded(""));
  EXPECT_EQ(shot.Row(50).substr(35, 8), "-Paused-");
  EXPECT_EQ(rowsAfter, 25);
}

TEST(ViewFileText, FiftyLineModeRedrawsItsStatusLineOnRow50) {
  ViewingRun run;
  run.File("FIFTY.ANS", Lines(60, [](int i) { return "row " + std::to_string(i) + std::string(30, '.'); }));
  // Level 2: 56 ms a line; "+" is taken after one line, Space pauses after the next.
  run.Run("wait 1.5\nkey +\nkey Space\nwait 2\nshot keys\nkey Esc\nwait 30\nkey Enter\n", [&] {
    PrepareViewer({"FIFTY.ANS"}, kMode50, 0, 2);
    SetTextLines(50);
    SetWindow(-1, 1, 1, 80, 50);
    delayActive = 1;
    ViewFile("FIFTY.ANS");
  });
  TextShot shot = run.Text("keys");
  ASSERT_EQ(shot.rows.size(), 50u);
  EXPECT_EQ(shot.Row(50), Padded(" B r i s e n  V i e w  2.O \xB3 FIFTY.ANS \xB3 Delay: 12% \xB3 +/- Change Delay"));
  EXPECT_EQ(shot.Attr(50, 80), 0x1B);
  EXPECT_EQ(shot.Row(25).substr(0, 6), "row 25") << "the art's own rows stay as they were drawn";
}

TEST(ViewFileText, AFileThatCannotBeOpenedIsSkippedAfterThePausePrompt) {
  for (const std::string& mode : {kMode25, kMode50, kModeVga}) {
    ViewingRun run;
    int16_t menu = -1;
    run.Run("wait 0.5\nshot missing\nkey Esc\n", [&] {
      PrepareViewer({"GONE.ANS"}, mode);
      returnToMenu = 0;
      ViewFile("GONE.ANS");
      menu = returnToMenu;
    });
    TextShot shot = run.Text("missing");
    EXPECT_EQ(shot.Row(1).substr(35, 8), "-Paused-") << mode;
    EXPECT_EQ(shot.Row(1).substr(0, 10), std::string(10, ' ')) << "no end-prompt texts";
    EXPECT_EQ(menu, 0) << "Esc only ends this prompt";
  }
}

// A file larger than DOS can address is refused as too large, as one that cannot be opened is.
TEST(ViewFileText, AFilePastFourGibIsSkippedInEveryMode) {
  for (const ViewMode& mode : kViewModes) {
    SCOPED_TRACE(mode.what);
    ViewingRun run;
    run.SparseFile("BIG.ANS", "HELLO\r\n", (uint64_t(1) << 32) + 19536);
    int16_t menu = -1;
    run.Run("wait 0.5\nshot big\nkey Enter\n", [&] {
      ViewIn(mode, "BIG.ANS");
      menu = returnToMenu;
    });
    TextShot shot = run.Text("big");
    EXPECT_EQ(shot.Row(1).substr(35, 8), "-Paused-");
    EXPECT_EQ(shot.Row(2), Padded(""));
    EXPECT_EQ(menu, 0);
  }
}

TEST(ViewFileText, ALineLongerThanAnyReadBufferStreamsThrough) {
  ViewingRun run;
  std::string line;
  for (int i = 0; i < 40000; ++i) line += char('a' + i % 26);  // 500 rows of wrapped text
  run.File("LONG.ANS", line + "END");
  run.Run("wait 1\nshot end\nkey Enter\n", [&] { ViewIn25Lines("LONG.ANS"); });
  TextShot shot = run.Text("end");
  // 40003 characters in 500 full rows and "END"; the final line end scrolls "END" onto row 23.
  EXPECT_EQ(shot.Row(22), line.substr(39920, 80));
  EXPECT_EQ(shot.Row(23), Padded("END"));
  EXPECT_EQ(shot.Row(24), Padded(""));
}

// Reading costs machine time (a microsecond a byte), so a key scripted while a long file is
// drawn meets it where a user's key would: Esc at half a second stops 2 MB about 500 KB in.
TEST(ViewFileText, AScriptedEscStopsALongDrawingInMachineTime) {
  ViewingRun run;
  run.File("LONG.ANS", Lines(25000, [](int i) { return Padded("Line " + std::to_string(i)).substr(0, 78); }));
  run.Run("wait 0.5\nkey Esc\nwait 0.5\nshot stopped\nkey Enter\n", [&] { ViewIn25Lines("LONG.ANS"); });
  TextShot shot = run.Text("stopped");
  EXPECT_EQ(shot.Row(25), kPromptRow);
  ASSERT_EQ(shot.Row(24).substr(0, 5), "Line ");
  int last = std::stoi(shot.Row(24).substr(5));
  EXPECT_GT(last, 5500);  // 6250 lines of 80 bytes take half a second
  EXPECT_LT(last, 7000);
}

// A line that never ends (4 GiB of NULs after the first) holds nothing up: the keys are read
// again every kLinePartBytes of it, and Esc stops the drawing within it.
TEST(ViewFileText, EscStopsALineThatNeverEnds) {
  for (const std::string& mode : {kMode25, kMode50}) {
    SCOPED_TRACE(mode);
    ViewingRun run;
    run.SparseFile("ENDLESS.ANS", "first\r", (uint64_t(1) << 32) - 1);
    int16_t statusRow = mode == kMode50 ? 50 : 25;
    run.Run("wait 1\nkey Esc\nwait 1\nshot stopped\nkey Enter\n", [&] {
      PrepareViewer({"ENDLESS.ANS"}, mode);
      if (mode == kMode50) SetTextLines(50);
      ViewAsTheBatchLoopDoes("ENDLESS.ANS");
    });
    TextShot shot = run.Text("stopped");
    EXPECT_EQ(shot.Row(1), Padded("first"));
    EXPECT_EQ(shot.Row(statusRow), kPromptRow);
  }
}

// Nor does a huge file without a CR wait to be read whole before it is shown: its start decides
// that its LFs end lines.
TEST(ViewFileText, AHugeFileWithoutACrIsShownAtOnceInEveryMode) {
  for (const ViewMode& mode : kViewModes) {
    SCOPED_TRACE(mode.what);
    ViewingRun run;
    run.SparseFile("ENDLESS.ANS", "A\nB\n", (uint64_t(1) << 32) - 1);
    run.Run("wait 3\nshot begun\nkey Esc\nkey Enter\n", [&] { ViewIn(mode, "ENDLESS.ANS"); });
    if (mode.name == kModeVga) {
      ASSERT_EQ(run.Text("begun").Row(1).substr(0, 16), "graphics 640x480");
      PictureShot picture = run.Picture("begun");
      int lit = 0;  // pixels of the A in the first cell
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) lit += picture.At(x, y) != 0;
      EXPECT_GT(lit, 0);
      continue;
    }
    TextShot shot = run.Text("begun");
    EXPECT_EQ(shot.Row(1), Padded("A"));
    EXPECT_EQ(shot.Row(2), Padded("B"));
  }
}

}  // namespace
}  // namespace viewing_test
