// The start options: each puts its F-key's setting where the menu starts, a bad value stops the
// start with one line, and --view shows its file before the menu, also one inside a pack.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/run/arguments.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/pack_builder.h"
#include "tests/support/sauce_fixture.h"
#include "tests/support/screen.h"
#include "tests/viewer/browser/viewer_run.h"
#include "viewer/core/scrollback_store.h"
#include "viewer/start_options.h"
#include "viewer/state/settings.h"
#include "viewer/state/video_info.h"

namespace {

using testing_support::TempDir;
using Options = std::vector<std::pair<std::string, std::string>>;

// Carries the viewer's real option table, so the argument tests below exercise the same parsing
// rules and help text as the program.
const run::ProgramInfo kViewer{"brisenview", "Views art.", run::Operand::FolderOrFile, "", nullptr, nullptr,
                               ViewerStartOptions()};

// The defaults are the program's start values, so a case names only the fields its options change
// and the rest are checked as untouched.
struct Expected {
  std::string viewMode = kViewModeNames[0];
  std::string mask = kDefaultMask;
  int16_t delay = 1;
  bool scrollBack = false;
  int16_t gifMode = 1;
};

TEST(StartOptions, EachSetsWhatItsFKeyWouldAndTheOthersKeepTheProgramsStartValues) {
  // Options apply in order and a repeated one is overridden by the last, so "hires" then "25" ends
  // at the defaults. A bare extension such as "gif" becomes "*.gif", a mask with wildcards is kept
  // as given, and an empty one leaves the default.
  struct Case {
    Options options;
    Expected expected;
  } cases[] = {
      {{}, {}},
      {{{"view-mode", "50"}}, {.viewMode = kViewModeNames[1]}},
      {{{"view-mode", "hires"}}, {.viewMode = kViewModeNames[2]}},
      {{{"view-mode", "hires"}, {"view-mode", "25"}}, {}},
      {{{"scroll-back", ""}}, {.scrollBack = true}},
      // Scroll-back on picks the 25-line view, as F4 does; a view mode given with it still counts.
      {{{"view-mode", "50"}, {"scroll-back", ""}}, {.viewMode = kViewModeNames[1], .scrollBack = true}},
      {{{"delay", "17"}}, {.delay = 17}},
      {{{"gif-mode", "3"}}, {.gifMode = 3}},
      {{{"mask", "gif"}}, {.mask = "*.gif"}},
      {{{"mask", "*.a?"}}, {.mask = "*.a?"}},
      {{{"mask", ""}}, {}},
  };
  TempDir dir;
  dir.Write("A.ANS", "a\r\n");
  for (const Case& c : cases) {
    // The last option labels a failure, being the one that decides the case.
    std::string what = c.options.empty() ? "(none)" : c.options.back().first + " " + c.options.back().second;
    pc::Config config = viewer_run::ConfigFor(dir.path());
    config.startOptions = c.options;
    // The run has no scripted keys, so the settings and the screen read below are those the menu
    // started with.
    viewer_run::Run("", config);
    EXPECT_EQ(settings.viewModeName, c.expected.viewMode) << what;
    // Offsets into a row count from 0, so this is columns 57 to 76. Each setting is checked twice,
    // in its variable and as the menu displays it.
    EXPECT_EQ(screen::Row(21).substr(56, 20), c.expected.viewMode) << what;
    EXPECT_EQ(settings.fileMaskSetting, c.expected.mask) << what;
    EXPECT_EQ(screen::Row(22).substr(56, c.expected.mask.size()), c.expected.mask) << what;
    EXPECT_EQ(settings.delayLevel, c.expected.delay) << what;
    // The bar is a space, a left end, one mark for each delay level and a right end, hence delay +
    // 3 characters: 4 at level 1 and 20 at level 17.
    EXPECT_EQ(screen::Row(20).substr(57, c.expected.delay + 3), " \xCD" + std::string(c.expected.delay, '\xCE') + "\xCF")
        << what;
    // Scroll-back on means the whole store is in use, and off means no rows at all.
    EXPECT_EQ(settings.storeRowsInUse, c.expected.scrollBack ? scrollBackStore.storeCapacity : 0) << what;
    EXPECT_EQ(screen::Row(24).substr(61, 4) == " Off", !c.expected.scrollBack) << what;
    EXPECT_EQ(settings.gifModeIndex, c.expected.gifMode) << what;
    // The names count from 1, like the setting, and are padded to 20 characters.
    EXPECT_EQ(screen::Row(23).substr(58, 20), gifModeNames[c.expected.gifMode]) << what;
  }
}

TEST(StartOptions, AResolutionTheCardDoesNotOfferGivesItsLargest) {
  TempDir dir;
  pc::Config config = viewer_run::ConfigFor(dir.path());
  // With 512 KB the card offers fewer than five resolutions, so a request for number 5 is valid as
  // an option but has to be lowered at start.
  config.videoMemoryKb = 512;
  config.startOptions = {{"gif-mode", "5"}};
  viewer_run::Run("", config);
  // Confirms that the fifth resolution really is missing; otherwise the next check would say
  // nothing about lowering the choice.
  EXPECT_LT(gifModeCount, 5);
  EXPECT_EQ(settings.gifModeIndex, gifModeCount);
}

// The cases mix both spellings, "--delay 0" and "--delay=18". The bounds are tried from just
// outside, "+5" is refused although it reads as a number, and a tab in a value is quoted as \x09
// so that the message stays printable.
TEST(StartOptions, ABadValueStopsTheStartWithOneLine) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--view-mode", "40"}, "--view-mode must be 25, 50 or hires, not \"40\""},
      {{"--delay", "0"}, "--delay must be a number from 1 to 17, not \"0\""},
      {{"--delay=18"}, "--delay must be a number from 1 to 17"},
      {{"--delay", "+5"}, "--delay must be a number from 1 to 17"},
      {{"--gif-mode", "6"}, "--gif-mode must be a number from 1 to 5, not \"6\""},
      {{"--mask", "ansi"}, "--mask must be up to three characters"},
      {{"--mask", "a\tb"}, "--mask must be up to three characters, as F2 takes them, not \"a\\x09b\""},
      {{"--scroll-back=on"}, "--scroll-back takes no value"},
      {{"--delay"}, "--delay needs a value (N)"},
  };
  for (const Case& c : cases) {
    run::StartRequest request = run::ReadArguments(c.arguments, kViewer);
    // Status 2 is a refused command line; accepted ones give -1, as the tests below check.
    EXPECT_EQ(request.exitStatus, 2) << c.arguments[0];
    // A search rather than an equality, so a case may give just the start of its message.
    EXPECT_NE(request.message.find("brisenview: " + c.message), std::string::npos) << request.message;
    // Exactly one line break, so the message is a single line.
    EXPECT_EQ(std::count(request.message.begin(), request.message.end(), '\n'), 1) << request.message;
  }
  for (const char* option : {"--view FILE", "--view-mode 25|50|hires", "--scroll-back", "--delay N", "--gif-mode N",
                             "--mask EXT"})
    EXPECT_NE(run::ReadArguments({"--help"}, kViewer).message.find(option), std::string::npos) << option;
}

// Whether a snapshot shows the menu: a name in the list is highlighted.
bool ShowsMenu(const viewer_run::Snapshot& shot) { return !viewer_run::HighlightedName(shot).empty(); }
// Compares only as many cells as the text has, from the top left corner, so whatever follows it on
// the row does not matter.
bool ShowsText(const viewer_run::Snapshot& shot, const std::string& text) {
  return shot.Text(1, 1, int(text.size())) == text;
}

// --view as the command line gives it: the file is shown before the menu ever is, then the menu
// comes in the file's folder with the cursor on it.
void ExpectViewedFirstThenTheMenu(const std::vector<std::string>& arguments, const std::string& art,
                                  const std::string& listed, const std::string& title) {
  // The path is split here: the folder becomes the start directory and the file the one to show
  // first. Both must reach the machine's configuration along with the options.
  run::StartRequest request = run::ReadArguments(arguments, kViewer);
  // A status of -1 means the program should go on and start. A failed assertion only leaves this
  // helper, which has to return void for that.
  ASSERT_EQ(request.exitStatus, -1) << request.message;
  pc::Config config = viewer_run::ConfigFor(request.hostStartDir);
  config.hostStartFile = request.hostStartFile;
  config.startOptions = request.options;
  // Enter ends the viewing of the file, and the wait leaves time for the menu to appear before the
  // run stops.
  viewer_run::RecordingDisplay display("key Enter\nwait 5\n");
  viewer_run::Run(display, config);
  const auto& shots = display.snapshots();
  auto viewed = std::find_if(shots.begin(), shots.end(), [&](const auto& shot) { return ShowsText(shot, art); });
  auto menu = std::find_if(shots.begin(), shots.end(), ShowsMenu);
  ASSERT_NE(viewed, shots.end()) << "the art was never shown";
  // Had the menu not appeared in any snapshot, its iterator would be the end and this would still
  // hold. The highlighted name checked next is what proves that the menu came.
  EXPECT_LT(viewed, menu) << "the art comes first";
  EXPECT_EQ(viewer_run::HighlightedName(), listed);
  // The title is looked for among all those set during the run, since the menu may replace it
  // later.
  EXPECT_NE(std::find(display.titles().begin(), display.titles().end(), title), display.titles().end()) << title;
}

TEST(StartOptions, ViewShowsTheFileAtOnceThenTheMenuInItsFolder) {
  TempDir dir;
  dir.Write("art/A.ANS", "first\r\n");
  // The long name is listed in its short form: spaces dropped, six characters kept and ~1 added,
  // giving LOGOOF~1.ANS. The window title keeps the long name.
  dir.Write("art/logo of the month.ans", "logo art\r\n");
  ExpectViewedFirstThenTheMenu({"--view", dir.path() + "/art/logo of the month.ans"}, "logo art", "LOGOOF~1.ANS",
                               "logo of the month.ans \u2014 brisenview");
}

// A folder named to --view (a file manager opening one) starts the menu in it, showing nothing first.
TEST(StartOptions, ViewOfAFolderStartsTheMenuInIt) {
  TempDir dir;
  dir.Write("art/A.ANS", "first\r\n");
  run::StartRequest request = run::ReadArguments({"--view", dir.path() + "/art"}, kViewer);
  ASSERT_EQ(request.exitStatus, -1) << request.message;
  // The whole path becomes the start directory, with no part split off as a file name.
  EXPECT_EQ(request.hostStartDir, dir.path() + "/art");
  pc::Config config = viewer_run::ConfigFor(request.hostStartDir);
  config.startOptions = request.options;
  viewer_run::RecordingDisplay display("");
  viewer_run::Run(display, config);
  // Every snapshot is searched, so the folder's file must not flash up even briefly before the
  // menu.
  EXPECT_FALSE(std::any_of(display.snapshots().begin(), display.snapshots().end(),
                           [](const auto& shot) { return ShowsText(shot, "first"); }));
  EXPECT_EQ(viewer_run::ListedName(3), "A.ANS");
}

TEST(StartOptions, ViewShowsAMemberOfAPackAsAFileOnTheDisk) {
  TempDir dir;
  // The piece lies in a folder inside the pack and carries a SAUCE record. Its title, author,
  // group and the year of its date 19960412 make up the window title expected below.
  dir.Write("PACK.ZIP", testing_support::PackBytes(
                            {{"intro.ans", "intro\r\n"},
                             {"pieces/dawn-piece.ans", testing_support::WithSauce("dawn art\r\n", "Dawn", "Ink", "Brisen", "19960412")}}));
  ExpectViewedFirstThenTheMenu({"--view", dir.path() + "/PACK.ZIP/pieces/dawn-piece.ans"}, "dawn art", "DAWN-P~1.ANS",
                               "dawn-piece.ans \u2014 \u201CDawn\u201D by Ink / Brisen, 1996 \u2014 brisenview");
  // A parent entry in the list shows that the menu opened below the pack's top level.
  EXPECT_EQ(viewer_run::ListedName(2), "..\\") << "the menu is in the pack's folder";
}

}  // namespace
