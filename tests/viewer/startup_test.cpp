// Start-up: the machine checks, the store's size, the start directory and the opening slide-in.
#include <gtest/gtest.h>

#include "platform/pc/host.h"
#include "platform/time/clock.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "tests/viewer/browser/viewer_run.h"
#include "viewer/browser/browser.h"
#include "viewer/browser/built_in_screens.h"
#include "viewer/browser/start_directory.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/scrollback_store.h"
#include "viewer/startup.h"
#include "viewer/state/video_info.h"

namespace {

using testing_support::TempDir;

TEST(StartUpTest, RefusedMachinesShowOnlyTheirMessage) {
  // The last case fails both checks and expects only the processor's message, so the processor is
  // tested before the card.
  struct Case {
    int cpuClass;
    bool monochrome;
    std::vector<std::string> lines;  // rows 3 and on
  } cases[] = {
      {86, false, {"286 or Better CPU Required...", "Cpu Found: 86"}},
      {486, true, {"VGA is Required... Exiting."}},
      {86, true, {"286 or Better CPU Required...", "Cpu Found: 86"}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    pc::Config config = viewer_run::ConfigFor(dir.path());
    config.cpuClass = c.cpuClass;
    config.monochromeCard = c.monochrome;
    // A refused start returns 1 instead of reaching the menu.
    EXPECT_EQ(viewer_run::Run("", config), 1);
    for (int row = 1; row <= 25; ++row) {
      // Row 3 takes the first line, row 4 the second if there is one, and every other row must be
      // blank, so nothing else may have been drawn.
      std::string expected = row >= 3 && size_t(row - 3) < c.lines.size() ? c.lines[row - 3] : "";
      EXPECT_EQ(screen::Row(row), expected + std::string(80 - expected.size(), ' '))
          << "cpu " << c.cpuClass << (c.monochrome ? " mono" : "") << " row " << row;
    }
  }
}

TEST(StartUpTest, AnOlderButGoodEnoughProcessorStarts) {
  TempDir dir;
  pc::Config config = viewer_run::ConfigFor(dir.path());
  config.cpuClass = 286;
  viewer_run::Run("", config);
  EXPECT_EQ(videoInfo.cpuType, 286);
  // The title on row 17 belongs to the browser's screen, so finding it shows that the start went
  // through.
  EXPECT_EQ(screen::Row(17).substr(25, 32), titleString.substr(0, 32));
}

TEST(StartUpTest, StoreCapacityKeepsAReserveAndAFloor) {
  // The figures fit 256 bytes a row after a reserve of 38,400. 300,000 leaves 261,600, which is
  // 1021 whole rows. 51,200 leaves exactly 50 rows, while 51,199 leaves 49 and drops to the floor
  // of 1. The top is 32767, the largest int16_t.
  struct Case {
    uint32_t bytes;
    int16_t rows;
  } cases[] = {{300'000, 1021}, {50'000, 1}, {51'200, 50}, {51'199, 1}, {0, 1},
               {pc::kDefaultFreeFarBytes, 8042}, {100'000'000, 32767}};
  for (const Case& c : cases) EXPECT_EQ(StoreCapacityFor(c.bytes), c.rows) << c.bytes;
}

TEST(StartUpTest, AHeapThatReachesTheStoresCapStillStarts) {
  TempDir dir;
  // The first size is the smallest that reaches the cap: 32767 rows of 256 bytes are 8,388,352,
  // plus the 38,400 held back.
  for (uint32_t bytes : {8'426'752u, 100'000'000u}) {
    pc::Config config = viewer_run::ConfigFor(dir.path());
    config.freeFarBytes = bytes;
    viewer_run::Run("", config);
    EXPECT_EQ(scrollBackStore.storeCapacity, 32767) << bytes;
    EXPECT_EQ(screen::Row(17).substr(25, 32), titleString.substr(0, 32)) << bytes;
  }
}

class StartDirTest : public testing_support::MachineTest {};

TEST_F(StartDirTest, TheRootIsCutToTheDriveAndASubdirectoryKeepsItsPath) {
  pc::Config config = testing_support::VirtualConfig();
  config.hostStartDir = "/";
  Reset(config);
  // The root loses its backslash, so code that appends a separator and a name gets a single one.
  EXPECT_EQ(CurrentDriveAndDirectory(), "C:");
  TempDir dir;
  dir.MakeDir("ART");
  config.hostStartDir = dir.path() + "/ART";
  Reset(config);
  std::string start = CurrentDriveAndDirectory();
  // The middle of the path depends on where the temporary folder lies, so only the drive and the
  // last part are compared.
  EXPECT_EQ(start.substr(0, 3), "C:\\");
  EXPECT_EQ(start.substr(start.size() - 4), "\\ART");
}

// The opening screen as the interpreter draws it upright on a page of its own.
std::vector<std::string> OpeningRows() {
  // Resets the machine, so anything needed from an earlier run's screen must have been taken
  // before this is called.
  host::Attach(nullptr);
  pc::Reset(testing_support::VirtualConfig());
  InitVideo();
  // The window is put on page 1, and the cells are read back from that same page.
  SetWindow(1, 1, 1, 80, 25);
  RenderString(BuiltInScreen(1));
  // 26 entries let rows be indexed from 1 to 25. Each holds 160 bytes, character then attribute,
  // the layout of a snapshot's cells.
  std::vector<std::string> rows(26);
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      rows[row] += char(screen::Char(row, col, 1));
      rows[row] += char(screen::Attr(row, col, 1));
    }
  return rows;
}

// Machine seconds that WaitRetraces takes for a count.
double RetraceSeconds(int16_t count) {
  host::Attach(nullptr);
  pc::Reset(testing_support::VirtualConfig());
  // The wait is measured on the machine's own clock instead of worked out, so the expected pause
  // follows whatever a retrace group takes there.
  timing::Micros start = timing::Now();
  WaitRetraces(count);
  return double(timing::Now() - start) / 1e6;
}

TEST(StartUpTest, TheOpeningSlidesInUprightOneRowLowerAndStaysForAThousandRetraceGroups) {
  ASSERT_FALSE(BuiltInScreen(1).empty());
  TempDir dir;
  viewer_run::RecordingDisplay display("");
  viewer_run::Run(display, viewer_run::ConfigFor(dir.path()));
  std::vector<viewer_run::Snapshot> shots = display.snapshots();
  // Moves to the last snapshot taken before 0.9 seconds, which is the screen at the end of the
  // slide. The next one marks the end of the pause, so it has to exist.
  size_t settled = 0;
  while (settled + 1 < shots.size() && shots[settled + 1].seconds < 0.9) ++settled;
  ASSERT_LT(settled + 1, shots.size());
  std::vector<std::string> opening = OpeningRows();
  for (int row = 1; row <= 25; ++row) {
    // The picture sits one row low and wraps round: shown row 1 holds the opening's row 25, and
    // shown row 2 holds its row 1.
    int drawnRow = row == 1 ? 25 : row - 1;
    EXPECT_EQ(shots[settled].cells.substr((row - 1) * 160, 160), opening[drawnRow]) << "shown row " << row;
  }
  // The last slide step's own wait comes before the pause.
  EXPECT_NEAR(shots[settled + 1].seconds - shots[settled].seconds, RetraceSeconds(10) + RetraceSeconds(1000), 0.002);
}

TEST(StartUpTest, TheBrowserFrameRollsInWithTheTwoCellsStartUpAdds) {
  TempDir dir;
  viewer_run::Run("", viewer_run::ConfigFor(dir.path()));
  // The first added cell lies on row 20, which the loop below leaves out. The second, at 25,80, is
  // on a compared row, so screenCopy has to hold the same character there.
  EXPECT_EQ(screen::Char(20, 57), 0x87);
  EXPECT_EQ(screen::Attr(20, 57), 15);
  EXPECT_EQ(screen::Char(25, 80), 0xB1);
  EXPECT_EQ(screen::Attr(25, 80), 0x78);
  for (int row : {1, 5, 14, 16, 19, 25})
    for (int col = 1; col <= 80; ++col) {
      // The copy is stored row by row, 80 cells each, with the character in the low byte. Only
      // that byte is compared here, not the attribute.
      uint16_t cell = uint16_t(screenCopy[(row - 1) * 80 + col - 1]);
      ASSERT_EQ(screen::Char(row, col), cell & 0xFF) << row << "," << col;
    }
}

}  // namespace
