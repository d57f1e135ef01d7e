// The title the viewer asks for: in the menu the entry under the cursor, while a file is shown
// that file, by its real name and with its SAUCE credit; a list cut at the menu's slots says so.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/machine_fixture.h"
#include "tests/support/sauce_fixture.h"
#include "tests/viewer/browser/viewer_run.h"

namespace {

using testing_support::TempDir;

const std::string kDash = " \u2014 ";
const std::string kCredited = "activity-report.ans" + kDash + "\u201CDawn\u201D by Ink / Brisen, 1996" + kDash + "brisenview";

// The titles in order, each once per stay.
std::vector<std::string> Stays(const std::vector<std::string>& titles) {
  std::vector<std::string> stays;
  for (const std::string& title : titles)
    if (stays.empty() || stays.back() != title) stays.push_back(title);
  return stays;
}

TEST(TitleTest, TheMenuAndTheViewNameTheFileByItsRealNameAndItsSauce) {
  TempDir dir;
  dir.Write("activity-report.ans", testing_support::WithSauce("\x1b[1mreport\r\n", "Dawn", "Ink", "Brisen", "19960412"));
  dir.Write("PLAIN.ANS", "plain\r\n");
  viewer_run::RecordingDisplay display("key Down\nwait 0.5\nkey Down\nwait 0.5\nkey Enter\nwait 3\n"
                                       "key Esc\nwait 3\nkey Down\nwait 0.5\nkey Esc\nwait 5\n");
  std::vector<std::string> seenInView;
  display.At(6, [&] { seenInView = display.titles(); });
  viewer_run::Run(display, viewer_run::ConfigFor(dir.path()));
  EXPECT_EQ(Stays(display.titles()),
            (std::vector<std::string>{"." + kDash + "brisenview", ".." + kDash + "brisenview", kCredited,
                                      "PLAIN.ANS" + kDash + "brisenview", "brisenview"}));
  // The screen keeps the DOS name.
  EXPECT_TRUE(std::any_of(display.snapshots().begin(), display.snapshots().end(), [](const viewer_run::Snapshot& shot) {
    return viewer_run::HighlightedName(shot) == "ACTIVI~1.ANS";
  }));
  ASSERT_FALSE(seenInView.empty());
  EXPECT_EQ(seenInView.back(), kCredited) << "while the file is shown";
}

TEST(TitleTest, AFolderWithMoreEntriesThanTheMenuHoldsSaysHowManyItShows) {
  TempDir dir;
  for (int i = 0; i < 1100; ++i) dir.Write("F" + std::to_string(i) + ".ANS", "x");
  viewer_run::RecordingDisplay display("");
  viewer_run::Run(display, viewer_run::ConfigFor(dir.path()));
  ASSERT_FALSE(display.titles().empty());
  EXPECT_EQ(display.titles().back(), "." + kDash + "first 1,022 of 1,100 files" + kDash + "brisenview");
}

}  // namespace
