// Tagging by Space, F7 and F8, and the file mask of F2.
#include <gtest/gtest.h>

#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "tests/viewer/browser/viewer_run.h"
#include "viewer/browser/browser.h"
#include "viewer/browser/file_list.h"
#include "viewer/state/settings.h"

namespace {

using testing_support::TempDir;
using viewer_run::HighlightedName;
using viewer_run::ListedName;

// Entries under the default mask: .\ ..\ ART\ X.ANS Y.AVT Z.GIF
class MasksTagsTest : public ::testing::Test {
 protected:
  // NOTES.DOC does not match the default mask, so it appears only when a test widens the mask.
  // Entries 1 to 3 are directories, which puts the taggable files at 4 to 6.
  void SetUp() override {
    dir.MakeDir("ART");
    for (const char* name : {"NOTES.DOC", "X.ANS", "Y.AVT", "Z.GIF"}) dir.Write(name, "x");
  }
  void Run(const std::string& script) { viewer_run::Run(script, viewer_run::ConfigFor(dir.path())); }
  // The tags of the whole list, one character an entry ("." untagged).
  std::string Tags() {
    std::string tags;
    // The list arrays are counted from 1, and a tag is the string "1".
    for (int i = 1; i <= fileList.fileCount; ++i) tags += fileList.fileTags[i] == "1" ? 'T' : '.';
    return tags;
  }
  std::string Names() {
    // A blank follows each name, the last one too, so expected lists end in a blank.
    std::string names;
    for (int i = 1; i <= fileList.fileCount; ++i) names += fileList.fileListArray[i] + " ";
    return names;
  }
  TempDir dir;
};

TEST_F(MasksTagsTest, SpaceTagsAFileAndStepsDownButNeverTagsADirectory) {
  Run("key Space\nwait 1\nkey Down\nkey Down\nkey Down\nkey Space\nwait 1");
  EXPECT_EQ(Tags(), "...T..");
  EXPECT_EQ(HighlightedName(), "Y.AVT");
  EXPECT_EQ(screen::Char(23, 2), 0x91);
  EXPECT_EQ(screen::Attr(23, 2), 9);
  EXPECT_EQ(screen::Char(24, 2), ' ');
}

TEST_F(MasksTagsTest, SpaceOnTheLastEntryTogglesItInPlace) {
  // Three presses switch the tag on, off and on again, as there is no entry below to step to.
  Run("key End\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1");
  EXPECT_EQ(Tags(), ".....T");
  EXPECT_EQ(HighlightedName(), "Z.GIF");
}

TEST_F(MasksTagsTest, TagByMaskMatchesDotAndTheTypedText) {
  // The typed text is looked for behind a dot, without regard to case: a finds .ANS and .AVT, an
  // only .ANS. Empty text matches all three files. The star is an ordinary character here, so A*
  // finds nothing.
  struct Case {
    const char* typed;
    const char* tags;
  } cases[] = {{"a", "...TT."}, {"an", "...T.."}, {"", "...TTT"}, {"A*", "......"}, {"gif", ".....T"}};
  for (const Case& c : cases) {
    Run(std::string("key F7\nwait 1\ntype \"") + c.typed + "\"\nkey Enter\nwait 1");
    EXPECT_EQ(Tags(), c.tags) << c.typed;
  }
  // Esc hands back empty text, which tags like an empty mask.
  Run("key F7\nwait 1\nkey Esc\nwait 1");
  EXPECT_EQ(Tags(), "...TTT");
}

TEST_F(MasksTagsTest, TagByMaskKeepsEarlierTagsAndF8ClearsThemAll) {
  // Space tags Z.GIF, entry 6, and the mask then adds X.ANS, entry 4.
  Run("key End\nwait 1\nkey Space\nwait 1\nkey F7\nwait 1\ntype \"ans\"\nkey Enter\nwait 1");
  EXPECT_EQ(Tags(), "...T.T");
  Run("key F7\nwait 1\nkey Enter\nwait 1\nkey F8");
  EXPECT_EQ(Tags(), "......");
  for (int row = 20; row <= 24; ++row) EXPECT_EQ(screen::Char(row, 2), ' ');
}

TEST_F(MasksTagsTest, APromptSlidesInToDarkBlueBehindItsBrightEdge) {
  struct Case {
    const char* key;
    std::string text;
  } cases[] = {{"F2", "                  Leave Blank (*.) to use the Default Mask..       "},
               {"F7", "                    File Mask To Tag? Leave Blank for *.*      "}};
  for (const Case& c : cases) {
    Run(std::string("key ") + c.key + "\nwait 1");  // ends while the field waits for input
    EXPECT_EQ(screen::Row(15).substr(0, c.text.size()), c.text) << c.key;
    const int edge[] = {15, 11, 3, 9};  // the first four columns keep the edge that passed over them
    for (int col = 1; col <= 4; ++col) EXPECT_EQ(screen::Attr(15, col), edge[col - 1]) << c.key << " " << col;
    for (int col = 5; col <= int(c.text.size()); ++col) ASSERT_EQ(screen::Attr(15, col), 1) << c.key << " " << col;
    // Columns 57 to 77 of the mask field: the fixed *. and four cells of fill from column 59,
    // where typing begins.
    EXPECT_EQ(screen::Row(22).substr(56, 21), "*.\xB0\xB0\xB0\xB0               ") << c.key;
  }
}

TEST_F(MasksTagsTest, ThePromptsLeaveTheirRowDarkAndTheMaskFieldRestored) {
  Run("key F7\nwait 1\ntype \"a\"\nkey Enter\nwait 1");
  // The low four bits are the foreground colour; the background is not checked.
  for (int col = 1; col <= 63; ++col) EXPECT_EQ(screen::Attr(15, col) & 0x0F, 0) << col;  // the prompt's width
  EXPECT_EQ(screen::Row(22).substr(56, 21), "Default (ans-gif-avt)");
}

TEST_F(MasksTagsTest, AMaskNarrowsTheListAndAnEmptyOneBringsTheDefaultBack) {
  Run("key F2\nwait 1\ntype \"gif\"\nkey Enter\nwait 2");
  // Directories stay listed whatever the mask is.
  EXPECT_EQ(Names(), ".\\ ..\\ ART\\ Z.GIF ");
  EXPECT_EQ(screen::Row(22).substr(56, 21), "*.gif                ");
  EXPECT_EQ(settings.fileMaskSetting, "*.gif");

  // The star brings NOTES.DOC into the list first, so its absence afterwards shows that the empty
  // entry restored the default.
  Run("key F2\nwait 1\ntype \"*\"\nkey Enter\nwait 2\nkey F2\nwait 1\nkey Enter\nwait 2");
  EXPECT_EQ(settings.fileMaskSetting, "Default (ans-gif-avt)");
  EXPECT_EQ(Names(), ".\\ ..\\ ART\\ X.ANS Y.AVT Z.GIF ");
}

TEST_F(MasksTagsTest, AMaskChangeClearsTheTagsAndWalksBackToTheSameName) {
  // Z.GIF is tagged as entry 6 of six. With NOTES.DOC the list has seven entries, and a tag kept
  // by number would now mark Y.AVT.
  Run("key End\nwait 1\nkey Space\nwait 1\nkey F2\nwait 1\ntype \"*\"\nkey Enter\nwait 2");
  EXPECT_EQ(Names(), ".\\ ..\\ ART\\ NOTES.DOC X.ANS Y.AVT Z.GIF ");
  EXPECT_EQ(Tags(), ".......");
  EXPECT_EQ(HighlightedName(), "Z.GIF");
  // listTop counts the entries above the window and listRow the row within it, so the sum is the
  // entry's number.
  EXPECT_EQ(listTop + listRow, 7);
}

TEST_F(MasksTagsTest, TheMaskSurvivesADirectoryChange) {
  dir.Write("ART/IN.GIF", "x");
  dir.Write("ART/IN.ANS", "x");
  // Two Downs reach ART\; of its two files only the GIF passes the mask set before.
  Run("key F2\nwait 1\ntype \"gif\"\nkey Enter\nwait 2\nkey Down\nkey Down\nkey Enter\nwait 2");
  EXPECT_EQ(Names(), ".\\ ..\\ IN.GIF ");
}

}  // namespace
