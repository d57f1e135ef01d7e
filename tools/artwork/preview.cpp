// artwork_preview OUTDIR [GALLERY]: draws each built-in screen the way the viewer does (its own
// interpreter on the software PC, with the font the program has loaded at that moment) and
// writes OUTDIR/NAME.png; with a gallery directory, the first screen of each of its pieces too.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/bios/video.h"
#include "platform/display/headless/headless.h"
#include "platform/pc/pc.h"
#include "platform/vga/vga.h"
#include "resources/viewer/embedded.h"
#include "viewer/browser/browser_layout.h"
#include "viewer/browser/built_in_screens.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"
#include "viewer/state/settings.h"

namespace {

// Called before every picture, so each starts from a freshly reset PC; fonts and windows have to
// be set after it.
void Fresh() {
  pc::Config config;
  config.virtualTime = true;
  config.mouse = 0;
  pc::Reset(config);
  InitVideo();
}

// The sizes are fixed here, not taken from the blob: 256 glyphs from code 0 at 16 bytes each, so
// the file must hold 4096 bytes.
void UseFont(const char* fileName) {
  const resources::Blob font = resources::viewer::Find(fileName);
  bios::LoadUserFont(font.data, 16, 0, 256, 0);
}

void Shot(const std::filesystem::path& path) {
  // Bit 5 of the start line turns the text cursor off, which keeps it out of the picture.
  bios::SetCursorShape(0x20, 0);
  vga::Frame frame;
  vga::RenderFrame(frame);
  if (!headless::WritePng(frame, path.string())) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  else std::printf("%s\n", path.c_str());
}

// The browser frame as start-up leaves it, with a listing and the settings written in.
void Browser() {
  UseFont("brv-fnt1.bin");
  SetWindow(-1, 1, 1, 80, 25);
  RenderString(BuiltInScreen(2));
  using namespace browser_layout;
  VidPrintAt("\x87", kSliderRow, kSliderStartCol, 15, 0, 1);
  VidPrintAt("\xB1", 25, 80, 0x78, 0, 1);
  VidPrintAt(" \xCD\xCE\xCE\xCE\xCE\xCF ", kDelayBar.row, kDelayBar.col, 3, 0, 1);
  VidPrintAt(kScrollBackViewMode, kViewModeField.row, kViewModeField.col, 3, 0, 1);
  VidPrintAt(kDefaultMask, kMaskField.row, kMaskField.col, 3, 0, 1);
  VidPrintAt("VESA not Found.     ", kGifModeField.row, kGifModeField.col, 3, 0, 1);
  VidPrintAt(" Off     ", kScrollBackField.row, kScrollBackField.col, 3, 0, 1);
  const struct {
    const char* name;
    const char* description;
    uint8_t colour;
  } rows[] = {{"MINIS\\", "<Directory>", 9}, {"BRISEN.ANS", "The group's logo, shaded", 3},
              {"CITY.AVT", "City lights, all Avatar", 5}, {"GROUP.BRV", "Who we are", 9},
              {"POEM.LIT", "A poem for the modem age", 6}};
  // Entry i lands on row 20 + i; the second, on row 21, gets the highlight 0x1B, light cyan on
  // blue.
  for (int i = 0; i < 5; ++i) {
    VidPrintAt(rows[i].name, 20 + i, 3, i == 1 ? 0x1B : 3, 0, 1);
    VidPrintAt(rows[i].description, 20 + i, 20, rows[i].colour, 0, 1);
  }
  // Tied to the order of the listing: row 22 is CITY.AVT (i = 2) and row 24 below is POEM.LIT (i =
  // 4).
  VidPrintAt("\x91", 22, 2, 9, 0, 1);
  VidPrintAt("\x19", 24, 18, 7, 0, 1);
}

std::string ReadArt(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // 0x1A is the DOS end-of-file mark; what follows it, such as a SAUCE record, is not art. Without
  // one, find gives npos and substr keeps everything.
  return bytes.substr(0, bytes.find('\x1a'));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUTDIR [GALLERY]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);

  Fresh();
  SetWindow(-1, 1, 1, 80, 25);
  RenderString(BuiltInScreen(1));
  Shot(out / "opening.png");

  Fresh();
  Browser();
  Shot(out / "browser.png");

  Fresh();
  Browser();
  UseFont("brv-fnt3.bin");
  // The help frame sets only the edges of rows 17 to 24, so without these blanks the browser's
  // listing would show inside the panel.
  for (int row = 16; row <= 25; ++row) VidPrintAt(std::string(80, ' '), row, 1, 3, 0, 1);
  SetWindow(-1, 1, 1, 80, 25);
  RenderString(HelpFrameScreen());
  VidPrintAt("\xDB", 25, 80, 15, 0, 1);
  VidPrintAt(" 1 / 61    ", 15, 30, 8, 0, 1);
  const char* help[] = {" BrisenView 2.O Ansi/Avatar/Gif Viewer                    Compiled 07-05-1994",
                        " F2 - Changes File Mask (Extension of files to list)", "",
                        " Improvements over BrisenView 1.O", "  \x88Graphical Font with Icons loaded via INT10H",
                        "  \x88Gif Viewing Mode", "", " Smooth Scroll? (I'll have to figure it out, eh? \x89)"};
  // Padding before cutting makes each line exactly 78 wide, so it fills columns 2 to 79 and leaves
  // the frame's sides in columns 1 and 80 alone.
  for (int i = 0; i < 8; ++i) VidPrintAt((help[i] + std::string(78, ' ')).substr(0, 78), 17 + i, 2, 3, 0, 1);
  Shot(out / "help.png");

  Fresh();
  UseFont("brv-fnt2.bin");
  SetWindow(-1, 1, 1, 80, 24);
  RenderString(ClosingScreen());
  Shot(out / "closing.png");

  if (argc == 3) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[2])) {
      const std::string ext = entry.path().extension().string();
      // Skips directories themselves, though the iterator still descends into them, and the fonts
      // and description file, which are not art. The comparison is case-sensitive.
      if (!entry.is_regular_file() || ext == ".BIN" || ext == ".DSC") continue;
      Fresh();
      UseFont("brv-fnt2.bin");
      SetWindow(-1, 1, 1, 80, 24);
      // The leading form feed clears the page for pieces that have no clear of their own, such as
      // plain text.
      RenderString("\x0c" + ReadArt(entry.path()));
      // The subdirectory is dropped: MINIS/HEART.ANS becomes HEART.ANS.png, so file names must be
      // unique across the whole gallery.
      Shot(out / (entry.path().filename().string() + ".png"));
    }
  }
  return 0;
}
