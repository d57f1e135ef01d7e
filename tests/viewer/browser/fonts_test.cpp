// The three fonts come from the start directory, or from the program's own copies.
#include <gtest/gtest.h>

#include "platform/vga/memory_window.h"
#include "resources/viewer/embedded.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "tests/viewer/browser/viewer_run.h"

namespace {

using testing_support::TempDir;

// Checks which patterns stand in the font plane after the viewer has run, with the embedded fonts
// as the reference. A test fills temporary directories, plays a key script, and then reads the
// font plane and screen cells that the run left behind. The next run overwrites that state, so
// anything to be compared across runs is copied out first. A font missing from the resources comes
// back as an empty string, which the size test catches.
std::string BuiltInFont(int n) {
  resources::Blob blob = resources::viewer::Find("brv-fnt" + std::to_string(n) + ".bin");
  return blob ? std::string(reinterpret_cast<const char*>(blob.data), blob.size) : "";
}

// Character block 0 as 256 patterns of 16 lines (the plane keeps 32 bytes a character).
std::string LoadedFont() {
  // Of each 32 bytes only the first 16 are read, so the last address is 255 * 32 + 15 = 8175 and
  // the result has 4096 bytes, like a font file.
  std::string font;
  for (int c = 0; c < 256; ++c)
    for (int line = 0; line < 16; ++line) font += char(vga::ReadFontPlane(uint16_t(c * 32 + line)));
  return font;
}

std::string ShownCells() {
  std::string cells;
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      cells += char(screen::Char(row, col));
      cells += char(screen::Attr(row, col));
    }
  return cells;
}

struct Screen {
  const char* script;
  int font;
};
// The menu, the help window and the closing screen use fonts 1, 3 and 2.
const Screen kScreens[] = {{"wait 1", 1}, {"key F1\nwait 1", 3}, {"key Esc\nwait 2", 2}};

TEST(FontsTest, TheBuiltInFontsAreWholeFonts) {
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(BuiltInFont(n).size(), 4096u) << n;
}

TEST(FontsTest, WithoutFontFilesTheScreensLookAsWithThem) {
  TempDir bare, shipped;
  for (int n = 1; n <= 3; ++n) shipped.Write("BRV-FNT" + std::to_string(n) + ".BIN", BuiltInFont(n));
  for (const Screen& s : kScreens) {
    viewer_run::Run(s.script, viewer_run::ConfigFor(shipped.path()));
    std::string withFiles = ShownCells();
    EXPECT_TRUE(LoadedFont() == BuiltInFont(s.font)) << s.script;
    viewer_run::Run(s.script, viewer_run::ConfigFor(bare.path()));
    EXPECT_TRUE(LoadedFont() == BuiltInFont(s.font)) << s.script;
    EXPECT_TRUE(ShownCells() == withFiles) << s.script;
  }
}

TEST(FontsTest, AWholeFontFileWinsAndAShortOneIsPassedOver) {
  TempDir dir;
  std::string own(4096, '\0');
  // The char wraps at 256, and the odd step gives a different byte at each of 256 neighbouring
  // places, so a shifted load would show.
  for (size_t i = 0; i < own.size(); ++i) own[i] = char(i * 7);
  dir.Write("BRV-FNT1.BIN", own);
  dir.Write("BRV-FNT3.BIN", own.substr(0, 100));
  viewer_run::Run("wait 1", viewer_run::ConfigFor(dir.path()));
  EXPECT_TRUE(LoadedFont() == own);
  viewer_run::Run("key F1\nwait 1", viewer_run::ConfigFor(dir.path()));
  EXPECT_TRUE(LoadedFont() == BuiltInFont(3));
}

TEST(FontsTest, FontsAreReadFromTheStartDirectoryWhateverIsListed) {
  TempDir dir;
  std::string own(4096, '\x55');
  dir.Write("BRV-FNT1.BIN", own);
  // A decoy: reading from the listed directory would load 0x0F lines instead of 0x55.
  dir.Write("SUB/BRV-FNT1.BIN", std::string(4096, '\x0F'));
  // Into SUB and out of the help window, which loads font 1 again.
  viewer_run::Run("key Down\nkey Down\nkey Enter\nwait 2\nkey F1\nwait 1\nkey Esc\nwait 1",
                  viewer_run::ConfigFor(dir.path()));
  EXPECT_EQ(viewer_run::ListedName(3), "");
  EXPECT_TRUE(LoadedFont() == own);
}

TEST(FontsTest, AFileIsViewedInFontTwoAndTheMenuComesBackInFontOne) {
  TempDir dir;
  dir.Write("ART.ANS", "\x1b[1;33mart\r\n");
  viewer_run::RecordingDisplay display("key Down\nkey Down\nkey Enter\nwait 3\nkey Enter\nwait 2");
  std::string whileViewing, viewedScreen;
  // This moment falls in the wait of three seconds, before the second Enter brings the menu back.
  display.At(4.5, [&] {
    whileViewing = LoadedFont();
    viewedScreen = screen::Row(1);
  });
  viewer_run::Run(display, viewer_run::ConfigFor(dir.path()));
  EXPECT_EQ(viewedScreen.substr(0, 3), "art");
  EXPECT_TRUE(whileViewing == BuiltInFont(2));
  EXPECT_TRUE(LoadedFont() == BuiltInFont(1));
  EXPECT_EQ(viewer_run::HighlightedName(), "ART.ANS");
}

}  // namespace
