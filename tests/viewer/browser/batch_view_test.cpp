// The batch loop over a prepared file list: order, tags, stopping, pictures and the 50-line mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bios/data_area.h"
#include "platform/machine/memory.h"
#include "tests/support/gif_fixture.h"
#include "tests/viewer/viewing/viewing_run.h"
#include "viewer/browser/batch_view.h"
#include "viewer/browser/browser.h"
#include "viewer/browser/file_list.h"
#include "viewer/state/viewing_flags.h"
#include "viewer/viewing/view_file.h"

namespace viewing_test {
namespace {

using testing_support::EncodeGif;

// What the program's globals held when ViewBatch came back, copied inside the run. The defaults
// are values that a finished batch does not leave, so a batch that never returned cannot pass for
// one that did.
struct BatchOutcome {
  bool returned = false;
  std::vector<std::string> tags;
  int16_t delayActiveAfter = -1;
  int rowsAfter = 0;
};

// Each test writes its files, plays a key script against ViewBatch and then checks the named
// screen shots and the outcome.
class BatchView : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three rows of ten copies of the file's own letter, so that Shown can tell the files apart by
    // one character.
    for (const char* name : {"A.ANS", "B.ANS", "C.ANS"})
      run.File(name, Lines(3, [&](int) { return std::string(10, name[0]); }));
  }

  // Runs ViewBatch with `tagged` entries tagged (1-based) and the cursor on entry `current`.
  BatchOutcome Batch(const std::string& script, const std::vector<int>& tagged, int current,
                     const std::string& mode = kMode25, const std::vector<std::string>& names = {"A.ANS", "B.ANS",
                                                                                              "C.ANS"}) {
    BatchOutcome outcome;
    run.Run(script, [&] {
      PrepareViewer(names, mode);
      // The list is 1-based, so the numbers in `tagged` index it directly.
      for (int i : tagged) fileList.fileTags[size_t(i)] = "1";
      listRow = int16_t(current);
      ViewBatch();
      // Reached only when ViewBatch returns, so a batch still waiting for a key leaves this false.
      outcome.returned = true;
      // Entry 0 of the list is unused and skipped: tags[0] belongs to file 1.
      outcome.tags.assign(fileList.fileTags.begin() + 1, fileList.fileTags.end());
      outcome.delayActiveAfter = delayActive;
      // The BIOS stores the row count less one, so 24 means 25 rows.
      outcome.rowsAfter = mem::Peek(bda::kSegment, bda::kRowsMinusOne) + 1;
    }, config);
    return outcome;
  }

  // The letter the file at the end prompt was made of.
  char Shown(const std::string& shot) const { return run.Text(shot).Row(1)[0]; }

  ViewingRun run;
  // Handed over when Batch runs, so a test that wants another machine changes it before that call.
  pc::Config config = testing_support::VirtualConfig();
};

// The tags are set in the order 2, 1, yet A comes before B. The cursor is on C, which has no tag
// and must not be shown; the script has no third key for it.
TEST_F(BatchView, ViewsOnlyTheTaggedFilesInListOrderAndClearsTheirTags) {
  BatchOutcome outcome = Batch("wait 2\nshot first\nkey Enter\nwait 2\nshot second\nkey Enter\n", {2, 1}, 3);
  EXPECT_TRUE(outcome.returned) << "no third file waited for a key";
  EXPECT_EQ(Shown("first"), 'A');
  EXPECT_EQ(Shown("second"), 'B');
  EXPECT_EQ(outcome.tags, (std::vector<std::string>{"0", "0", "0"}));
  EXPECT_EQ(outcome.delayActiveAfter, 0);
}

// File 1 loses its tag although Esc ended its viewing, while file 3 was not reached and keeps its
// own. The cursor's file, 2, plays no part once something is tagged.
TEST_F(BatchView, EscAtTheFirstEndPromptStopsAndKeepsTheLaterTags) {
  BatchOutcome outcome = Batch("wait 2\nshot first\nkey Esc\n", {1, 3}, 2);
  EXPECT_TRUE(outcome.returned);
  EXPECT_EQ(Shown("first"), 'A');
  EXPECT_EQ(outcome.tags, (std::vector<std::string>{"0", "0", "1"}));
}

TEST_F(BatchView, NothingTaggedViewsExactlyTheCurrentFile) {
  BatchOutcome outcome = Batch("wait 2\nshot only\nkey Enter\n", {}, 2);
  EXPECT_TRUE(outcome.returned);
  EXPECT_EQ(Shown("only"), 'B');
  EXPECT_EQ(outcome.tags, (std::vector<std::string>{"0", "0", "0"}));
}

// Three files are tagged but the script presses only two keys: the skipped picture asks for none,
// and the second shot already shows C. Its tag is cleared like the others.
TEST_F(BatchView, WithoutASuperVgaAPictureIsSkippedAfterTheClearAndThePause) {
  config.svgaChipset = 0;
  run.File("P.GIF", EncodeGif({}).bytes());
  BatchOutcome outcome = Batch("wait 2\nshot first\nkey Enter\nwait 2\nshot second\nkey Esc\n", {1, 2, 3}, 1,
                               kMode25, {"A.ANS", "P.GIF", "C.ANS"});
  EXPECT_TRUE(outcome.returned);
  EXPECT_EQ(Shown("first"), 'A');
  EXPECT_EQ(Shown("second"), 'C');
  EXPECT_EQ(outcome.tags, (std::vector<std::string>{"0", "0", "0"}));
}

// The same Esc that stops the batch at a text file's end prompt only closes the picture here, so C
// still appears. The 25 rows of the third shot show that the text mode came back after the
// graphics mode.
TEST_F(BatchView, TheKeyThatEndsAPictureNeverStopsTheBatch) {
  run.File("P.GIF", EncodeGif({.width = 320, .height = 200}).bytes());
  BatchOutcome outcome = Batch(
      "wait 2\nshot first\nkey Enter\nwait 2\nshot picture\nkey Esc\nwait 2\nshot third\nkey Enter\n", {1, 2, 3}, 1,
      kMode25, {"A.ANS", "P.GIF", "C.ANS"});
  EXPECT_TRUE(outcome.returned);
  EXPECT_EQ(Shown("first"), 'A');
  EXPECT_EQ(run.Text("picture").Row(1), "graphics 320x200");
  EXPECT_EQ(Shown("third"), 'C');
  EXPECT_EQ(run.Text("third").rows.size(), 25u);
  EXPECT_EQ(outcome.tags, (std::vector<std::string>{"0", "0", "0"}));
}

// The picture comes first, so the 50 rows of A.ANS can only be there if the mode is set again
// after the graphics mode. Once the batch is over, the menu has its 25 rows.
TEST_F(BatchView, InTheFiftyLineModeTheFileAfterAPictureHas50RowsAgain) {
  run.File("P.GIF", EncodeGif({}).bytes());
  BatchOutcome outcome = Batch("wait 2\nkey x\nwait 2\nshot after\nkey Enter\n", {1, 2}, 1, kMode50, {"P.GIF", "A.ANS"});
  EXPECT_TRUE(outcome.returned);
  EXPECT_EQ(run.Text("after").rows.size(), 50u);
  EXPECT_EQ(Shown("after"), 'A');
  EXPECT_EQ(outcome.rowsAfter, 25);
}

TEST_F(BatchView, EveryFileOfTheFiftyLineModeHas50RowsAndTheMenuGets25Back) {
  BatchOutcome outcome =
      Batch("wait 2\nshot first\nkey Enter\nwait 2\nshot second\nkey Enter\n", {1, 2}, 1, kMode50);
  EXPECT_TRUE(outcome.returned);
  for (const char* shot : {"first", "second"}) {
    EXPECT_EQ(run.Text(shot).rows.size(), 50u) << shot;
    // The prompt stands in the last of the 50 rows, from column 36 on; with 25-line placement row
    // 50 would not hold it.
    EXPECT_EQ(run.Text(shot).Row(50).substr(35, 8), "-Paused-") << shot;
  }
  EXPECT_EQ(Shown("second"), 'B');
  EXPECT_EQ(outcome.rowsAfter, 25);
}

TEST_F(BatchView, TheOutputDelayAppliesWhileAFileIsViewed) {
  // 10 rows of 10 letters at level 9: 100 x 9 groups, 0.71 s after the screen clear.
  run.File("A.ANS", Lines(10, [&](int) { return std::string(10, 'A'); }));
  // Row 10 begins after 90 letters, or 810 of the 900 groups, which takes about 0.64 s. The shot
  // at 0.6 s must therefore find it blank, and the one a second later finds it drawn.
  run.Run("wait 0.6\nshot drawing\nwait 1\nshot drawn\nkey Enter\n", [&] {
    PrepareViewer({"A.ANS"}, kMode25, 0, 9);
    ViewBatch();
  });
  EXPECT_EQ(run.Text("drawing").Row(10), std::string(80, ' '));
  EXPECT_EQ(run.Text("drawn").Row(10).substr(0, 10), "AAAAAAAAAA");
}

}  // namespace
}  // namespace viewing_test
