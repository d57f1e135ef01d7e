/*
 * Runs the file menu as a loop of redraw, wait for a key, and act on it. RunBrowser calls
 * EnterBrowser to bring up the frame and, when needed, a fresh listing; KeyWait then delivers a
 * key, HandleKey finds its action, and the returned Next says whether to redraw, just wait again
 * or enter anew. Longer movements are spread over many passes: an action sets autoKey, and KeyWait
 * feeds Up or Down keys until a step function clears it. listTop and listRow together give the
 * current entry.
 */
#include "viewer/browser/browser.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "platform/dos/dos.h"
#include "platform/pc/title.h"
#include "platform/runtime/inkey.h"
#include "platform/time/clock.h"
#include "viewer/browser/batch_view.h"
#include "viewer/browser/browser_layout.h"
#include "viewer/browser/closing_screen.h"
#include "viewer/browser/file_list.h"
#include "viewer/browser/fonts.h"
#include "viewer/browser/help_window.h"
#include "viewer/browser/masks_tags.h"
#include "viewer/browser/number_text.h"
#include "viewer/browser/start_directory.h"
#include "viewer/browser/text_cursor.h"
#include "viewer/browser/text_effects.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/scrollback_store.h"
#include "viewer/state/settings.h"
#include "viewer/state/video_info.h"
#include "viewer/viewing/idle_saver.h"
#include "viewer/viewing/keyboard_mouse.h"
#include "viewer/viewing/transitions.h"

int16_t listState = 0;
int16_t listTop = 0;
int16_t listRow = 1;
std::string titleString;
std::string startDir;
int16_t screenCopy[2001];

namespace {

using namespace browser_layout;

// Automatic movements: one Up or Down step per pass of the key wait.
enum AutoKey : int16_t { kNoAuto, kAutoHome, kAutoEnd, kAutoPgUp, kAutoPgDn, kAutoJump, kAutoTagStep };
int16_t autoKey = kNoAuto;
int16_t pageSteps = 0;
// Index of the entry at which kAutoJump stops.
int16_t jumpTarget = 0;

int16_t shinePos = 1;
double lastShine = 0;
double previousPass = 0;

constexpr int16_t kFirstListRow = 20;
constexpr int16_t kWindowRows = 5;
constexpr int16_t kPageSteps = 4;
constexpr double kIdleSeconds = 300;
const std::string kNoName;
const std::string kEsc = "\x1B", kEnter = "\r", kSpace = " ";

// Indexed by AutoKey, so the order must follow the enum. The null entry is not read, as KeyWait
// looks here only when autoKey is not kNoAuto.
const std::string* const kAutoSteps[] = {nullptr,   &kKeyUp,   &kKeyDown, &kKeyUp,
                                         &kKeyDown, &kKeyDown, &kKeyDown};

enum class Next { Redraw, KeyWait, Reenter };

std::string ScrollBackFieldText() {
  if (settings.storeRowsInUse == 0) return " Off     ";
  return NumberText(settings.storeRowsInUse - 25) + " Frames";
}

bool IsDirectory(const std::string& name) { return !name.empty() && name.back() == '\\'; }

// listState decides how much is done: 1 puts the saved frame back and keeps the listing, 0 does
// that and reads the directory, -1 reads the directory with the frame left standing.
void EnterBrowser() {
  if (listState != -1) {
    LoadFont(1);
    Unsplit(screenCopy, 1);
  }
  if (listState == 1) return;
  listState = 1;
  ReadDirectory();
  if (restoreCursor) {
    int16_t found = 0;
    for (int16_t i = 1; i <= fileList.fileCount; ++i)
      if (fileList.fileListArray[i] == savedName) found = i;
    if (found > 1) {
      listRow = 1;
      listTop = 0;
      autoKey = kAutoJump;
      jumpTarget = found;
    }
    restoreCursor = 0;
  }
  // ReadDirectory has printed its progress message over the title.
  VidPrintAt(titleString, kTitleRow, kTitleCol, kTitleAttr, 0, 1);
}

void DrawListRow(int16_t r) {
  int32_t i = listTop + r - (kFirstListRow - 1);
  VidPrintAt(std::string(29, ' '), r, 20, 3, 0, 1);
  VidPrintAt(std::string(16, ' '), r, 3, 3, 0, 1);
  const std::string& name = EntryName(i);
  if (!name.empty()) {
    const std::string& description = fileList.fileDescriptions[i];
    if (!description.empty()) {
      // A long description runs on over the frame, but never past the page's last cell.
      size_t room = size_t(25 - r) * 80 + (80 - 20 + 1);
      // The first character is the colour code and is not printed. Row 20 has room for 5 * 80 + 61
      // = 461 cells, row 24 for 141.
      VidPrintAt(description.substr(1, room), r, 20, DescriptionColour(description), 0, 1);
    }
    VidPrintAt(fileList.fileTags[i] == "1" ? "\x91" : " ", r, 2, 9, 0, 1);
  }
  VidPrintAt(name, r, 3, r == listRow + kFirstListRow - 1 ? 0x1B : 3, 0, 1);
}

void ListRedraw() {
  HideTextCursor();
  VidPrintAt(settings.viewModeName, kViewModeField.row, kViewModeField.col, 3, 0, 1);
  VidPrintAt(settings.fileMaskSetting, kMaskField.row, kMaskField.col, 3, 0, 1);
  VidPrintAt(ScrollBackFieldText(), kScrollBackField.row, kScrollBackField.col, 3, 0, 1);
  VidPrintAt(gifModeNames[settings.gifModeIndex], kGifModeField.row, kGifModeField.col, 3, 0, 1);
  for (int16_t r = kFirstListRow; r < kFirstListRow + kWindowRows; ++r) DrawListRow(r);
  VidPrintAt(listTop + kWindowRows < fileList.fileCount ? "\x19" : " ", 24, 18, 7, 0, 1);
  VidPrintAt(listTop > 0 ? "\x18" : " ", 20, 18, 7, 0, 1);
  pc::TitleEntry(CurrentEntryName());
}

// The closing space wipes the old end mark when the level drops by one, so the bar needs no
// clearing.
void DrawDelayBar() {
  VidPrintAt(" \xCD" + std::string(settings.delayLevel, '\xCE') + "\xCF ", kDelayBar.row, kDelayBar.col, 3, 0, 1);
}

// previousPass is the time of the last pass through KeyWait. It equals lastShine on the pass after
// a shine, so the difference falls below zero only when the clock wraps: 0.1 - 86399.9 + 86400 =
// 0.2.
void ShineTitle(double now) {
  double since = previousPass - lastShine;
  if (since < 0) since += 86400;  // the clock went past midnight
  if (since <= 0.1) return;
  VidPrintAt(titleString, kTitleRow, kTitleCol, kTitleAttr, 0, 1);
  VidPrintAt(titleString.substr(shinePos - 1, 2), kTitleRow, kTitleCol - 1 + shinePos, 0x79, 0, 1);
  if (++shinePos > int16_t(titleString.size())) shinePos = 1;
  lastShine = now;
}

std::string TypedKey() {
  std::string key = runtime::Inkey();
  if (key.size() == 1) key[0] = char(std::toupper(uint8_t(key[0])));
  return key;
}

// An empty result asks for a redraw of the list (a click that only moved the cursor); none at
// all, that the screen saver ran and the menu must be entered again.
std::optional<std::string> KeyWait() {
  DrawDelayBar();
  // Each call starts the idle time afresh, so a returned key resets it. A wait begun at 1000.4
  // counts from 1000 and gives way to the saver after 1300.
  double idleStart = std::round(timing::SecondsSinceMidnight());
  for (;;) {
    if (timing::SecondsSinceMidnight() - kIdleSeconds > idleStart) {
      IdleSaver();
      return std::nullopt;
    }
    double now = timing::SecondsSinceMidnight();
    ShineTitle(now);
    previousPass = now;
    std::string key = TypedKey();
    // An automatic step replaces whatever was typed on this pass and, being non-empty, keeps the
    // mouse out too.
    if (autoKey != kNoAuto) key = *kAutoSteps[autoKey];
    if (key.empty() && mouseButtons != 0) {
      int16_t newListRow;
      bool redraw;
      key = MenuMouseKey(newListRow, redraw);
      if (newListRow > 0 && !EntryName(listTop + newListRow).empty()) listRow = newListRow;
      if (redraw) return "";
    }
    if (!key.empty()) {
      if (mouseButtons != 0) MouseHide();
      return key;
    }
  }
}

void CountPageStep() {
  if (autoKey != kAutoPgUp && autoKey != kAutoPgDn) return;
  if (++pageSteps == kPageSteps) {
    autoKey = kNoAuto;
    pageSteps = 0;
  }
}

// Moves the cursor up, or the list once the cursor is on the first row: listTop 3, listRow 1
// becomes listTop 2, listRow 1. Running over the top is what ends kAutoHome.
Next StepUp() {
  if (--listRow < 1) {
    --listTop;
    listRow = 1;
  }
  if (listTop < 0) {
    listTop = 0;
    listRow = 1;
    autoKey = kNoAuto;
  }
  CountPageStep();
  return Next::Redraw;
}

// Moves the cursor down, or the list once the cursor is on row 5. With 8 entries, listTop 3 and
// listRow 5, the step first makes listTop 4; 4 + 5 is past 8, so listTop returns to 3 and the
// movement ends, which is how kAutoEnd stops.
Next StepDown() {
  bool tagStep = autoKey == kAutoTagStep;
  if (++listRow > fileList.fileCount) {
    // An empty list keeps the cursor on its first row.
    listRow = fileList.fileCount > 0 ? fileList.fileCount : 1;
    autoKey = kNoAuto;
  }
  if (listRow > kWindowRows) {
    ++listTop;
    listRow = kWindowRows;
  }
  if (listTop + listRow > fileList.fileCount) {
    --listTop;
    autoKey = kNoAuto;
  }
  // An empty list gets here with listTop -1, as 0 + 1 is more than its 0 entries.
  if (listTop < 0) listTop = 0;
  CountPageStep();
  if (autoKey == kAutoJump && listTop + listRow >= jumpTarget) autoKey = kNoAuto;
  if (tagStep) autoKey = kNoAuto;
  return Next::Redraw;
}

Next StartAuto(int16_t kind) {
  autoKey = kind;
  // A page movement stopped by the list's end leaves its count behind, so the next one must start
  // from 0.
  pageSteps = 0;
  return Next::Redraw;
}

void JumpToLetter(char letter) {
  for (int16_t i = 1; i <= fileList.fileCount; ++i) {
    const std::string& name = fileList.fileListArray[i];
    if (std::toupper(uint8_t(name[0])) != letter) continue;
    listRow = 1;
    listTop = 0;
    jumpTarget = i;
    // StepDown moves before it compares with jumpTarget, so in a longer list a jump to entry 1
    // would end on entry 2.
    if (i != 1) autoKey = kAutoJump;
    return;
  }
}

// Only the bar changes, and KeyWait draws that itself, so no redraw of the list is asked for.
Next ChangeDelay(int16_t by) {
  settings.delayLevel = int16_t(settings.delayLevel + by);
  if (settings.delayLevel < 1) settings.delayLevel = 1;
  if (settings.delayLevel > kMostDelayLevel) settings.delayLevel = kMostDelayLevel;
  return Next::KeyWait;
}

// Moves the level to and fro between its ends: from 2 with step -1 it reaches 1, turns the step to
// 1, and the next press gives 2.
Next SweepDelay() {
  settings.delayLevel = int16_t(settings.delayLevel + settings.delayStep);
  if (settings.delayLevel >= kMostDelayLevel) {
    settings.delayLevel = kMostDelayLevel;
    settings.delayStep = -1;
  } else if (settings.delayLevel <= 1) {
    settings.delayLevel = 1;
    settings.delayStep = 1;
  }
  return Next::Redraw;
}

// Has the return type Next only to fit kKeyActions; ShowClosingScreen ends the program.
[[noreturn]] Next Quit() {
  pc::TitleEntry("");
  pc::TitleListCut(0, 0);
  ChangeToStartDir();
  ShowClosingScreen();
}

Next ToggleTag() {
  const std::string& name = CurrentEntryName();
  if (name.empty() || IsDirectory(name)) return Next::Redraw;
  std::string& tag = fileList.fileTags[listTop + listRow];
  tag = tag == "1" ? "0" : "1";
  // The cursor then moves one entry down, so repeated presses of Space tag a run of files.
  autoKey = kAutoTagStep;
  return Next::Redraw;
}

Next ToggleScrollBack() {
  if (settings.storeRowsInUse == scrollBackStore.storeCapacity) {
    // TypeOut is given the text of the old setting, so it has to come before the change.
    TypeOut(ScrollBackFieldText(), kScrollBackField.row, kScrollBackField.col);
    settings.storeRowsInUse = 0;
    TypeIn(" Off     ", kScrollBackField.row, kScrollBackField.col);
  } else {
    TypeOut(" Off    ", kScrollBackField.row, kScrollBackField.col);
    settings.storeRowsInUse = scrollBackStore.storeCapacity;
    TypeIn(ScrollBackFieldText(), kScrollBackField.row, kScrollBackField.col);
    settings.viewModeName = kScrollBackViewMode;
  }
  return Next::Redraw;
}

Next NextGifMode() {
  if (++settings.gifModeIndex > gifModeCount) settings.gifModeIndex = 1;
  TypeIn(gifModeNames[settings.gifModeIndex], kGifModeField.row, kGifModeField.col);
  return Next::Redraw;
}

Next NextViewMode() {
  size_t next = 0;
  for (size_t i = 0; i < kViewModeNames.size(); ++i)
    if (settings.viewModeName == kViewModeNames[i]) next = (i + 1) % kViewModeNames.size();
  settings.viewModeName = kViewModeNames[next];
  TypeIn(settings.viewModeName, kViewModeField.row, kViewModeField.col);
  return Next::Redraw;
}

Next EnterSelection() {
  const std::string& name = CurrentEntryName();
  if (name.empty()) return Next::Redraw;
  if (!IsDirectory(name)) {
    ViewBatch();
    return Next::Reenter;
  }
  // An entry that has gone since the listing leaves the menu as it was.
  if (dos::ChangeDirectory(name.substr(0, name.size() - 1)) != 0) return Next::Redraw;
  // -1 makes EnterBrowser read the new directory without loading the font or bringing the frame in
  // again.
  listState = -1;
  listRow = 1;
  listTop = 0;
  ListWipe();
  return Next::Reenter;
}

Next NewFileMask() {
  ChangeFileMask();
  return Next::Reenter;
}

Next Help() {
  ShowHelp();
  return Next::Redraw;
}

// Actions are plain function pointers, so the lambdas in the table must not capture anything.
struct KeyAction {
  std::string key;
  Next (*action)();
};

const KeyAction kKeyActions[] = {
    {kKeyLeft, [] { return ChangeDelay(-1); }},
    {kKeyRight, [] { return ChangeDelay(1); }},
    {FunctionKey(6), SweepDelay},
    {kKeyHome, [] { return StartAuto(kAutoHome); }},
    {kKeyEnd, [] { return StartAuto(kAutoEnd); }},
    {kKeyPgUp, [] { return StartAuto(kAutoPgUp); }},
    {kKeyPgDn, [] { return StartAuto(kAutoPgDn); }},
    {kEsc, Quit},
    {kSpace, ToggleTag},
    {FunctionKey(7), [] { TagByMask(); return Next::Redraw; }},
    {FunctionKey(8), [] { UntagAll(); return Next::Redraw; }},
    {kKeyUp, StepUp},
    {kKeyDown, StepDown},
    {FunctionKey(4), ToggleScrollBack},
    {FunctionKey(2), NewFileMask},
    {FunctionKey(5), NextGifMode},
    {FunctionKey(3), NextViewMode},
    {kEnter, EnterSelection},
    {FunctionKey(1), Help},
};

Next HandleKey(const std::string& key) {
  // The column is that of the button's opening bracket: F3 gives 5 + 20 = 25.
  for (int n = 1; n <= 8; ++n)
    if (key == FunctionKey(n)) FlashKeyButton(int16_t(5 + 10 * (n - 1)));
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') {
    JumpToLetter(key[0]);
    return Next::Redraw;
  }
  for (const KeyAction& entry : kKeyActions)
    if (key == entry.key) return entry.action();
  return Next::Redraw;
}

}  // namespace

// The reference points into the listing, which ReadDirectory fills anew, so it must not be kept
// across a scan.
const std::string& EntryName(int32_t i) {
  if (i < 1 || i > fileList.fileCount || size_t(i) >= fileList.fileListArray.size()) return kNoName;
  return fileList.fileListArray[i];
}

const std::string& CurrentEntryName() { return EntryName(listTop + listRow); }

void InitBrowserState() {
  listState = 0;
  listTop = 0;
  listRow = 1;
  autoKey = kNoAuto;
  pageSteps = 0;
  jumpTarget = 0;
  shinePos = 1;
  lastShine = 0;
  previousPass = 0;
  restoreCursor = 0;
  savedName.clear();
}

void RunBrowser() {
  for (;;) {
    EnterBrowser();
    Next next = Next::Redraw;
    while (next != Next::Reenter) {
      if (next == Next::Redraw) ListRedraw();
      std::optional<std::string> key = KeyWait();
      // No key means the screen saver has run; entering anew puts the saved frame back.
      next = key ? HandleKey(*key) : Next::Reenter;
    }
  }
}
