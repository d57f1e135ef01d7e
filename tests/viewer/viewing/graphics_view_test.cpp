// ViewFile in the 640x480x16 mode: the cells, the delay after every byte, the page-full slide, keys.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "platform/bios/video.h"
#include "tests/viewer/viewing/viewing_run.h"
#include "viewer/core/screen_state.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"
#include "viewer/viewing/view_file.h"

namespace viewing_test {
namespace {

struct Outcome {
  int16_t menu = -1;
  int16_t level = 0;
  int modeAfter = -1;
};

Outcome ViewInGraphics(const std::string& name, int16_t delayLevel = 1) {
  PrepareViewer({name}, kModeVga, 0, delayLevel);
  ViewAsTheBatchLoopDoes(name);
  return {returnToMenu, settings.delayLevel, bios::GetVideoMode()};
}

TEST(GraphicsView, CellsAreTwoByFourPixelBlocksInFourPanels) {
  ViewingRun run;
  run.File("CELLS.ANS", "\x1b[0;1;33;44m\xdb" "A \x1b[5mA\x1b[109;80H\xdb\x1b[110;1H\xdb");
  Outcome outcome;
  run.Run("wait 2\nshot cells\nkey Enter\n", [&] { outcome = ViewInGraphics("CELLS.ANS"); });
  PictureShot shot = run.Picture("cells");
  ASSERT_EQ(shot.width, 640);
  struct Pixels {
    const char* what;
    int x, y;
    const char* columns;  // the cell's two pixel columns, rows 0..3 from the top, as colour digits
  } cells[] = {
      {"219 at (1, 1) in 1Eh", 2, 4, "eeee" "eeee"},
      {"A at (2, 1): L2, L3 and R3", 4, 4, "11ee" "111e"},
      {"blank at (3, 1)", 6, 4, "1111" "1111"},
      {"A in 9Eh at (4, 1)", 8, 4, "99ee" "999e"},
      {"219 at (80, 109)", 160, 436, "eeee" "eeee"},
      {"219 at (1, 110), panel 1", 166, 0, "eeee" "eeee"},
  };
  for (const Pixels& cell : cells)
    for (int k = 0; k < 8; ++k) {
      int colour = std::stoi(std::string(1, cell.columns[k]), nullptr, 16);
      EXPECT_EQ(shot.At(cell.x + k / 4, cell.y + k % 4), colour) << cell.what << ", pixel " << k;
    }
  EXPECT_EQ(shot.At(1, 4), 0) << "pixel column 1 is left of column 1's cell";
  EXPECT_EQ(outcome.modeAfter, 3);
  EXPECT_EQ(outcome.menu, 0);
}

TEST(GraphicsView, EveryByteWaitsTheDelayEscapeSequencesIncluded) {
  // 800 bytes of escape sequences, 199 blanks and a full block: the block is the 1000th byte and the
  // 200th cell (column 40 of row 3), so at level 9 it is drawn after 999 x 9 groups = 7.14 s.
  std::string content;
  for (int i = 0; i < 200; ++i) content += "\x1b[1m";
  content += std::string(199, ' ') + "\xdb";
  ViewingRun run;
  run.File("SLOW.ANS", content);
  run.Run("wait 7.05\nshot before\nwait 0.2\nshot after\nwait 5\nkey Enter\n", [&] { ViewInGraphics("SLOW.ANS", 9); });
  EXPECT_EQ(run.Picture("before").At(80, 12), 0);
  EXPECT_EQ(run.Picture("after").At(80, 12), 11);
}

TEST(GraphicsView, The440thLineFeedSlidesTheBarOutAndStartsANewPage) {
  for (int feeds : {439, 440}) {
    SCOPED_TRACE(std::to_string(feeds) + " line feeds");
    ViewingRun run;
    run.File("PAGE.ANS", "\xdb" + std::string(size_t(feeds), '\n') + "B");
    run.Run("wait 0.3\nshot sliding\nwait 3\nshot end\nkey Enter\n", [&] { ViewInGraphics("PAGE.ANS"); });
    PictureShot end = run.Picture("end");
    EXPECT_EQ(end.At(3, 4), feeds == 440 ? 0 : 3) << "the block, or the B of a new page";
    EXPECT_EQ(end.At(2, 6), 3);
    if (feeds == 440) {
      PictureShot sliding = run.Picture("sliding");
      EXPECT_EQ(sliding.At(600, 455), 0);
      EXPECT_NE(sliding.At(600, 473), 0);
    }
  }
}

TEST(GraphicsView, EscStopsTheDrawingAndSpaceIsAnOrdinaryKey) {
  std::string blocks(2000, '\xdb');
  // Level 2: 1.6 ms a byte. Byte 100 is cell (21, 2), byte 1000 cell (41, 13), byte 2000 cell (80, 25).
  for (const char* key : {"Esc", "Space"}) {
    SCOPED_TRACE(key);
    ViewingRun run;
    run.File("BLOCKS.ANS", blocks);
    Outcome outcome;
    run.Run(std::string("wait 0.5\nkey ") + key + "\nwait 1\nshot middle\nwait 3\nshot end\nkey Enter\n",
            [&] { outcome = ViewInGraphics("BLOCKS.ANS", 2); });
    EXPECT_EQ(run.Picture("middle").At(42, 8), 3);
    EXPECT_EQ(run.Picture("middle").At(82, 52), 0);
    EXPECT_EQ(run.Picture("end").At(160, 100), std::string(key) == "Esc" ? 0 : 3);
    EXPECT_EQ(outcome.modeAfter, 3);
    EXPECT_EQ(outcome.menu, 0);
  }
}

TEST(GraphicsView, PlusAndMinusChangeTheDelayWithinItsRange) {
  struct Case {
    int16_t start;
    const char* keys;
    int16_t after;
  } cases[] = {{5, "-,-,-,+", 3}, {16, "+,+", 17}, {3, "-,-", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string script;
    for (char key : std::string(c.keys))
      if (key != ',') script += std::string("key ") + key + "\nwait 0.01\n";
    // A line of blocks long enough to be still drawing when the keys come, then the end prompt.
    ViewingRun run;
    run.File("BLOCKS.ANS", std::string(300, '\xdb'));
    Outcome outcome;
    run.Run(script + "wait 5\nkey Esc\n", [&] { outcome = ViewInGraphics("BLOCKS.ANS", c.start); });
    EXPECT_EQ(outcome.level, c.after);
    EXPECT_EQ(outcome.menu, 1);
  }
}

TEST(GraphicsView, AnEmptyFileShowsTheBarAndGoesToTheEndPrompt) {
  ViewingRun run;
  run.File("EMPTY.ANS", "\x1a" "\xdb\xdb\xdb");
  run.Run("wait 2\nshot end\nkey Enter\n", [&] { ViewInGraphics("EMPTY.ANS"); });
  PictureShot shot = run.Picture("end");
  EXPECT_EQ(shot.At(2, 4), 0);
  EXPECT_EQ(shot.At(300, 463), 15);
}

// Reading costs machine time, so a scripted Esc stops an endless line of cells half a second
// in: only the first megabyte's red is drawn, never the green behind it. (The CR in front spares
// the file the look for an LF-only file, which reads a file without CRs whole.)
TEST(GraphicsView, AScriptedEscStopsALongDrawingInMachineTime) {
  ViewingRun run;
  const std::string blocks(1 << 20, '\xdb');
  run.File("LONG.ANS", "\r\x1b[31m" + blocks + "\x1b[32m" + blocks);
  Outcome outcome;
  run.Run("wait 0.5\nkey Esc\nwait 1\nshot stopped\nkey Enter\n", [&] { outcome = ViewInGraphics("LONG.ANS"); });
  PictureShot shot = run.Picture("stopped");
  ASSERT_EQ(shot.width, 640);
  EXPECT_NE(std::count(shot.colours.begin(), shot.colours.end(), 4), 0);
  EXPECT_EQ(std::count(shot.colours.begin(), shot.colours.end(), 2), 0);
}

}  // namespace
}  // namespace viewing_test
