// Packs in the viewer: listed as folders, entered and left, their members viewed in every mode as
// the same files on the host are, and a batch of tagged members.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/dos/dos.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/pack_builder.h"
#include "tests/support/screen.h"
#include "tests/viewer/browser/viewer_run.h"
#include "tests/viewer/viewing/viewing_run.h"

namespace {

using testing_support::PackBytes;
using viewer_run::ListedName;

// Ten equal letters fill each line, so the first ten cells of a page are enough to tell which
// member is being shown.
std::string Letters(char letter) { return viewing_test::Lines(3, [&](int) { return std::string(10, letter); }); }

class PackBrowseTest : public ::testing::Test {
 protected:
  // The members cover the cases the tests need: names in mixed case, a folder whose name is too
  // long for DOS, a pack inside a pack, and a file that is no art.
  void SetUp() override {
    dir.Write("pack.zip", PackBytes({{"a.ans", Letters('A')},
                                     {"B.Ans", Letters('B')},
                                     {"c.ans", Letters('C')},
                                     {"Art Of The Month/d.ans", Letters('D')},
                                     {"inner.zip", PackBytes({{"e.ans", Letters('E')}})},
                                     {"FILE_ID.DIZ", "the pack"}}));
    // It has a pack's name but not its content, so the listing and the opening of a pack are
    // tested apart.
    dir.Write("broken.zip", "not a pack");
    dir.Write("logo.ans", Letters('L'));
  }
  testing_support::TempDir dir;
};

std::vector<std::string> ListedNames(int count) {
  std::vector<std::string> names;
  for (int row = 1; row <= count; ++row) names.push_back(ListedName(row));
  return names;
}

TEST_F(PackBrowseTest, APackIsListedAsAFolderEnteredWithEnterAndLeftByDotDot) {
  viewer_run::Run("", viewer_run::ConfigFor(dir.path()));
  // BROKEN.ZIP stands among the folders too, although its content is no pack.
  EXPECT_EQ(ListedNames(5), (std::vector<std::string>{".\\", "..\\", "BROKEN.ZIP\\", "PACK.ZIP\\", "LOGO.ANS"}));
  // Screen row 23 is list row 4, the one with PACK.ZIP.
  EXPECT_EQ(screen::Row(23).substr(19, 13), " <Directory> ");

  // Three Downs go from ".\" on list row 1 to PACK.ZIP on row 4. Each Run starts the viewer
  // afresh, so every script that works inside the pack has to begin with this.
  const std::string intoPack = "key Down\nkey Down\nkey Down\nkey Enter\nwait 2\n";
  viewer_run::Run(intoPack, viewer_run::ConfigFor(dir.path()));
  EXPECT_EQ(ListedNames(5), (std::vector<std::string>{".\\", "..\\", "ARTOFT~1\\", "INNER.ZIP\\", "A.ANS"}));
  viewer_run::Run(intoPack + "key End\nwait 1\n", viewer_run::ConfigFor(dir.path()));
  // End brings the tail of the list into view. With C.ANS on the last row, nothing is listed after
  // it.
  EXPECT_EQ(ListedName(5), "C.ANS") << "FILE_ID.DIZ is no art file";

  viewer_run::Run(intoPack + "key Down\nkey Down\nkey Down\nkey Enter\nwait 2\n", viewer_run::ConfigFor(dir.path()));
  EXPECT_EQ(ListedNames(3), (std::vector<std::string>{".\\", "..\\", "E.ANS"})) << "a pack inside a pack";

  viewer_run::Run(intoPack + "key Down\nkey Enter\nwait 2\n", viewer_run::ConfigFor(dir.path()));
  EXPECT_EQ(ListedName(4), "PACK.ZIP\\") << "back out";

  viewer_run::Run("key Down\nkey Down\nkey Enter\nwait 2\n", viewer_run::ConfigFor(dir.path()));
  EXPECT_EQ(ListedNames(3), (std::vector<std::string>{".\\", "..\\", ""})) << "a pack that cannot be opened is empty";
}

// Four Downs inside the pack reach A.ANS on row 5. Only one Down stands between the two Spaces, so
// C.ANS gets the second tag only if Space itself moves the highlight down a row.
TEST_F(PackBrowseTest, TaggedMembersAreViewedInTurnAndTheMenuComesBack) {
  // Into the pack, A.ANS and C.ANS tagged, viewed, and out again.
  viewer_run::RecordingDisplay display(
      "key Down\nkey Down\nkey Down\nkey Enter\nwait 2\n"
      "key Down\nkey Down\nkey Down\nkey Down\nwait 1\nkey Space\nwait 1\nkey Down\nwait 1\nkey Space\nwait 1\nkey Enter\nwait 5\n"
      "key Enter\nwait 5\nkey Enter\nwait 3\nkey Home\nwait 1\nkey Down\nkey Enter\nwait 2\n");
  viewer_run::Run(display, viewer_run::ConfigFor(dir.path()));
  std::string shown;
  // A page counts as a member when its first ten cells hold one same non-blank character.
  // Consecutive pages with the same letter add it once, so A.ANS followed by C.ANS gives "AC".
  for (const viewer_run::Snapshot& page : display.snapshots()) {
    std::string top = page.Text(1, 1, 10);
    if (top[0] != ' ' && top.find_first_not_of(top[0]) == std::string::npos && (shown.empty() || shown.back() != top[0]))
      shown += top[0];
  }
  EXPECT_NE(shown.find("AC"), std::string::npos) << shown;
  EXPECT_EQ(shown.find('B'), std::string::npos) << shown;
  // Home, Down and Enter choose "..\", which works only if the menu was back after the last
  // member.
  EXPECT_EQ(ListedName(4), "PACK.ZIP\\");
}

// What a mode shows once the file is drawn, with the file on the host or in a pack.
std::string ShownAfterViewing(const viewing_test::ViewMode& mode, const std::string& content, bool inPack) {
  viewing_test::ViewingRun run;
  if (inPack)
    run.File("pack.zip", PackBytes({{"Art Of The Month/Art.ANS", content}}));
  else
    run.File("ART.ANS", content);
  run.Run("wait 5\nshot shown\nkey Enter\n", [&] {
    // The folder is entered by its short DOS name, so that both cases then view plain ART.ANS from
    // the current directory.
    if (inPack) dos::ChangeDirectory("PACK.ZIP\\ARTOFT~1");
    viewing_test::ViewIn(mode, "ART.ANS");
  });
  // VGA mode is compared by the colours of its picture, the other modes by their text cells.
  if (mode.name == viewing_test::kModeVga) {
    viewing_test::PictureShot picture = run.Picture("shown");
    return std::string(picture.colours.begin(), picture.colours.end());
  }
  viewing_test::TextShot text = run.Text("shown");
  std::string shown;
  // The attributes go in beside the characters, so a difference in colour alone also makes the
  // results unequal.
  for (size_t r = 0; r < text.rows.size(); ++r) shown += text.rows[r] + std::string(text.attrs[r].begin(), text.attrs[r].end());
  return shown;
}

TEST(PackView, AMemberShowsAsTheSameFileOnTheHostInEveryMode) {
  // The art mixes ANSI colours, AVATAR codes (a colour change and a run of five asterisks), more
  // lines than a page holds, and a clear screen after the 1Ah end mark. The literals are split
  // after \x1e because a hex escape would otherwise take in the "A" of "Avatar" as another digit.
  const std::string art = "\x1b[1;33mYellow\r\n\x1b[0;44m  blue\r\n\x16\x01\x1e" "Avatar\x19*\x05\r\n" +
                          viewing_test::Lines(40, [](int i) { return "line " + std::to_string(i); }) +
                          "\x1A\x1b[2Jnever shown";
  for (const viewing_test::ViewMode& mode : viewing_test::kViewModes) {
    SCOPED_TRACE(mode.what);
    std::string fromPack = ShownAfterViewing(mode, art, true);
    EXPECT_EQ(fromPack, ShownAfterViewing(mode, art, false));
    // Other content must give another result. Without this, two screens that both stayed empty
    // would pass as equal.
    EXPECT_EQ(ShownAfterViewing(mode, "other", false) == fromPack, false);
  }
}

}  // namespace
