// Clicks in the file menu: the function-key bar, the list rows and the rows around the list.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "tests/viewer/browser/viewer_run.h"
#include "viewer/browser/browser.h"
#include "viewer/state/settings.h"
#include "viewer/viewing/keyboard_mouse.h"

namespace {

using testing_support::TempDir;
using viewer_run::HighlightedName;
using viewer_run::ListedName;

// Entries: .\ ..\ SUB\ A.ANS B.ANS C.ANS D.ANS
class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.MakeDir("SUB");
    for (const char* name : {"A.ANS", "B.ANS", "C.ANS", "D.ANS"}) dir.Write(name, "x");
  }
  // A mouse value of 0 runs without a driver. Runs within one test share the directory, so changes
  // to its files carry over.
  void Run(const std::string& script, int mouse = 1) {
    pc::Config config = viewer_run::ConfigFor(dir.path());
    config.mouse = mouse;
    viewer_run::Run(script, config);
  }
  TempDir dir;
};

TEST_F(MouseTest, TheButtonBarGivesFunctionKeysOnlyOverTheIcons) {
  Run("click 36 14 left\nwait 1");
  EXPECT_EQ(settings.storeRowsInUse, 8042);
  Run("click 39 14 left\nwait 1\nclick 45 14 left\nwait 1");
  // The value set by the first run still stands, so neither click acted as a key.
  EXPECT_EQ(settings.storeRowsInUse, 8042);  // columns 39 and 45 lie between two buttons' icons
  Run("click 26 14 left\nwait 1\nclick 29 14 left\nwait 1");
  EXPECT_EQ(settings.viewModeName, "640x480x16 VGA      ");
  Run("click 6 14 left\nwait 1");
  EXPECT_EQ(screen::Row(15).substr(29, 8), " 1 / 61 ");
  EXPECT_EQ(mouseButtons, 2);
}

TEST_F(MouseTest, ClicksOnTheListMoveTheCursorWithinTheEntries) {
  Run("click 5 22 left\nwait 1");
  EXPECT_EQ(HighlightedName(), "SUB\\");
  Run("click 5 24 left\nwait 1\nclick 40 23 left\nwait 1");
  EXPECT_EQ(HighlightedName(), "A.ANS");  // the description column selects the row as well
  Run("click 5 25 left\nwait 1\nclick 5 25 left\nwait 1\nclick 5 19 left\nwait 1");
  EXPECT_EQ(HighlightedName(), "..\\");
}

TEST_F(MouseTest, AClickBelowTheLastEntryKeepsTheCursor) {
  std::filesystem::remove_all(dir.path() + "/SUB");
  for (const char* name : {"A.ANS", "B.ANS", "C.ANS", "D.ANS"}) std::filesystem::remove(dir.path() + "/" + name);
  // Three entries remain, on rows 20 to 22. The click on row 21 selects ..\, and the one on row 23
  // hits no entry.
  dir.Write("ONLY.ANS", "x");
  Run("click 5 21 left\nwait 1\nclick 5 23 left\nwait 1");
  EXPECT_EQ(HighlightedName(), "..\\");
  EXPECT_EQ(listRow, 2);
}

TEST_F(MouseTest, TheRightButtonActsAsEnter) {
  Run("click 5 22 right\nwait 2");
  EXPECT_EQ(ListedName(1), ".\\");
  EXPECT_EQ(ListedName(3), "");  // inside the empty SUB
  Run("click 5 22 left\nwait 1\nclick 6 14 right\nwait 2");
  EXPECT_EQ(ListedName(3), "");  // row 14 with the right button: Enter, not F1
  // A left click at this spot brings up the page marked "1 / 61", so its absence shows that F1 was
  // not sent.
  EXPECT_EQ(screen::Row(15).find("/ 61"), std::string::npos);
}

TEST_F(MouseTest, WithoutADriverClicksDoNothing) {
  // Both clicks act when a driver is present, as the tests above show; here the settings and the
  // cursor keep their starting values.
  Run("click 36 14 left\nwait 1\nclick 5 22 left\nwait 1", 0);
  EXPECT_EQ(mouseButtons, 0);
  EXPECT_EQ(settings.storeRowsInUse, 0);
  EXPECT_EQ(HighlightedName(), ".\\");
}

}  // namespace
