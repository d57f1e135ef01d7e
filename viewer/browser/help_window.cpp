/*
 * Shows the scrollable help over the lower part of the menu and puts the menu back afterwards.
 * ShowHelp saves rows 14 to 25, rolls them away, draws the frame with the help font, builds the
 * lines and then alternates between ShowHelpPage and a wait for a key that MoveHelp turns into a
 * new helpTop. On Esc CloseCurtain rolls the saved rows back in. The lines are held in helpLines
 * from index 1, and helpTop is the number of lines scrolled past.
 */
#include "viewer/browser/help_window.h"

#include "platform/runtime/memory_figures.h"
#include "viewer/browser/built_in_screens.h"
#include "viewer/browser/fonts.h"
#include "viewer/browser/number_text.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/scrollback_store.h"
#include "viewer/state/video_info.h"
#include "viewer/viewing/keyboard_mouse.h"

std::string helpLines[101];
int16_t helpTop = 0;

namespace {

constexpr int16_t kTextLines = 61;
// At top 60 the eight shown lines are 61 to 68: the last text line and the seven machine figures
// that BuildHelpLines adds.
constexpr int16_t kLastTop = 60;
constexpr int16_t kShownLines = 8;

// Lines 1..61; "\x88" is the bullet icon and "\x89" the symbol of the help font.
const char* const kHelpText[kTextLines] = {
    " BrisenView 2.O Ansi/Avatar/Gif Viewer                    Compiled 07-05-1994",
    " F2 - Changes File Mask (Extension of files to list)",
    " F3 - Changes View Mode - See below for explanation of View Modes..",
    " F4 - Toggles ScrollBack when in 25-30/Scrl-Bk view mode",
    " F5 - Changes Grafic Resolution when viewing GIFS (vga grafic files)",
    " F6 - Increase/Reduce Delay in File Viewing",
    " F7 - Tags all files of a certain mask for viewing",
    " F8 - De-Tags all files",
    "",
    " Escape - Quit BrisenView..",
    " Enter - Begin to View Ansis/Graphics (tagged, or current if not tagged, or",
    "         change to directory if selection is a path)",
    " Space - Tag/Untag Current Selection",
    "",
    " You may type a letter (a-z) to jump to the first file whose name starts with",
    " it.",
    "",
    " View Modes:",
    " 25/30 Lines/Scrl-BK : 25 Line Display with ScrollBack Capability (The",
    "                       ability to scroll back up into the ansi once it has",
    "                       been displayed)",
    " 640x480x16 VGA : A high resolution graphics mode, where each character in",
    "                  the ansi is represented by 6 (2x3) screen pixels",
    " 43/50 Lines : 50 Line View with no pauses or ScrollBack",
    " 25/30 Lines/Page : 25 Line View with pause after each page",
    " 43/50 Lines/Page : 50 Line View with pause after each page",
    "",
    " Improvements over BrisenView 1.O",
    " \x88Graphical Font with Icons loaded via INT10H",
    " \x88Gif Viewing Mode",
    " \x88" "640x480x16 Ansi View Mode",
    " \x88Improved .dsc file format",
    " \x88" "File Tagging",
    " \x88ScrollBack",
    " \x88" "Fancy Screen Clears with Scrolls",
    " \x88This help file.. :)",
    " \x88Optimized Ansi Decoding routines",
    "",
    " What's to Come in 3.O?",
    " \x88Much Faster Ansi ScrollBack Routine",
    " \x88Rip Engine",
    " \x88" "320x200, 640x480 & 1024x768 256Color High-Res Ansi View Mode",
    " \x88Smooth Scroll? (I'll have to figure it out, eh? \x89)",
    "",
    " Credits:",
    "   Code, ScrollBack and Screen Effects ............................ Brisen",
    "   Ansi Logos, Frames and Help Screen ............................. Brisen",
    "   Font Icons and Graphical Font .................................. Brisen",
    "   Layout, Testing and the .dsc Format ............................ Brisen",
    "",
    " Sorry about the Scroll Back, it was written 2 hours before Release!! (buggy)",
    "",
    " Bugs, ideas or art for the next pack? Leave a note for Brisen on the art",
    " boards where our packs are found, and send along any .dsc files you write.",
    " Please pass this viewer on only with its font files and help intact.",
    "",
    " Greetings to every ansi and avatar artist still pushing blocks, to the",
    " sysops who carry the packs, to the other viewer coders, and to everyone",
    " who reads the art instead of skipping it.",
    "                                              Keep the scene alive - Brisen",
    "",
};

// 78 cells fill columns 2 to 79, inside the frame. A full-width line also covers all of the one it
// replaces, and a longer text is cut.
std::string Padded(std::string text) {
  text.resize(78, ' ');
  return text;
}

void BuildHelpLines() {
  for (std::string& line : helpLines) line = Padded("");
  for (int16_t i = 0; i < kTextLines; ++i) helpLines[i + 1] = Padded(kHelpText[i]);
  const std::string info[] = {
      " ChipSet: " + videoInfo.chipName,
      " Video Memory:" + NumberText(videoInfo.videoMemKb) + "kB",
      " Cpu:" + NumberText(videoInfo.cpuType),
      " ScrollBack Buffer:" + NumberText(scrollBackStore.storeCapacity - 25) + " Lines",
      " Far Memory:" + NumberText(int32_t(runtime::FreeFarBytes())) + " Bytes",
      " Stack:" + NumberText(int32_t(runtime::FreeStackBytes())) + " Bytes",
      " String Segment:" + NumberText(int32_t(runtime::FreeStringBytes())) + " Bytes",
  };
  int16_t line = kTextLines + 1;
  for (const std::string& text : info) helpLines[line++] = Padded(text);
}

void ShowHelpPage() {
  // The trailing blanks wipe what a longer number leaves, as when 10 becomes 9.
  VidPrintAt(NumberText(helpTop + 1) + " / 61    ", 15, 30, 8, 0, 1);
  for (int16_t i = 0; i < kShownLines; ++i) VidPrintAt(helpLines[helpTop + 1 + i], 17 + i, 2, 3, 0, 1);
}

int16_t Limited(int16_t top) { return top < 0 ? 0 : top > kLastTop ? kLastTop : top; }

// The scroll keys and where each takes the first shown line; Esc is the only other key that acts.
bool MoveHelp(const std::string& key) {
  struct Move {
    const std::string& key;
    int16_t by;
  };
  // Home and End move by the whole range and leave Limited to cut it: from 25, Home gives -35 and
  // so 0, End gives 85 and so 60.
  static const Move kMoves[] = {{kKeyUp, -1},   {kKeyDown, 1},   {kKeyPgUp, -kShownLines},
                                {kKeyPgDn, kShownLines}, {kKeyHome, -kLastTop}, {kKeyEnd, kLastTop}};
  for (const Move& move : kMoves)
    if (key == move.key) {
      helpTop = Limited(int16_t(helpTop + move.by));
      return true;
    }
  return false;
}

// Rows 14 to 25 are twelve, so it takes twelve scrolls to push that whole part of the menu out.
void OpenCurtain() {
  for (int16_t k = 1; k <= 12; ++k) {
    VidScrollDown(14, 1, 25, 80, 1);
    if (k <= 10) VidPrintAt(std::string(80, ' '), 15 + k, 1, 3, 0, 1);
    WaitRetraces(17);
  }
}

void CloseCurtain(const int16_t* savedRows) {
  // One scroll more than the area has rows, so the help text is gone before the font changes.
  for (int16_t k = 0; k < 13; ++k) {
    VidScrollUp(14, 1, 25, 80, 1);
    WaitRetraces(17);
  }
  // The browser font must be back before the first saved row returns, as that row holds the button
  // icons; any earlier, it would change the help text still on screen.
  LoadFont(1);
  for (int16_t k = 0; k < 12; ++k) {
    VidScrollUp(14, 1, 25, 80, 1);
    // Each saved row enters at the bottom and the later scrolls lift it: the first one rises 11
    // times, from row 25 to row 14.
    VidRestoreRect(savedRows + k * 80, 25, 1, 25, 80, 0, 1);
    WaitRetraces(10);
  }
}

}  // namespace

void ShowHelp() {
  // Twelve rows of 80 cells, taken before the curtain scrolls them away; CloseCurtain has no other
  // source for them.
  int16_t savedRows[12 * 80];
  VidSaveRect(savedRows, 14, 1, 25, 80, 0, 1);
  OpenCurtain();
  LoadFont(3);
  SetWindow(-1, 1, 1, 80, 25);
  RenderOwnScreen(HelpFrameScreen());
  VidPrintAt("\xDB", 25, 80, 15, 0, 1);
  SetWindow(-1, 1, 1, 80, 24);
  BuildHelpLines();
  helpTop = 0;
  for (;;) {
    ShowHelpPage();
    std::string key;
    // Keys that do nothing stay in this inner loop, so the page is drawn again only after a scroll
    // key.
    do key = WaitForKey();
    while (key != "\x1B" && !MoveHelp(key));
    if (key == "\x1B") break;
  }
  CloseCurtain(savedRows);
}
