#include "viewer/viewing/scrollback_view.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/time/clock.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/scrollback_store.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"
#include "viewer/viewing/art_file.h"
#include "viewer/viewing/keyboard_mouse.h"
#include "viewer/viewing/pause_prompt.h"

namespace {

constexpr int16_t kScreenRows = 24;
constexpr char kBar = '\xB3';

struct ScrollBackPosition {
  int16_t topLine = 0;     // screen row r shows store row topLine + r
  int16_t linesKnown = 0;  // the m of ( n / m )
  int16_t atEnd = 0;
  int16_t needMore = 1;
  int16_t highestSaved = 0;  // store rows 1..highestSaved were written by this view
};

// The glint: a bright spot that travels to the right along the blue position line.
struct Glint {
  int16_t position = 1;
  double previousTime = 0;
  double latestTime = 0;
};
constexpr int16_t kGlintAttrs[10] = {1, 5, 9, 13, 11, 15, 11, 13, 9, 5};

// PgUp and PgDn: a screen's worth of Up or Down steps, one a pass of the loop, as if the arrow had
// been pressed that often (so a page down reads ahead just as the steps down do).
struct PageMove {
  std::string step;
  int16_t stepsLeft = 0;
};

void ShowPage(int16_t topLine) {
  for (int16_t r = 1; r <= kScreenRows; ++r) VidRestoreRect(StoreRow(topLine + r), r, 1, r, 80, 0, 1);
}

// Renders until the screen is full or the file ends, then keeps the screen in the store.
void ReadStep(ArtFile& art, ScrollBackPosition& pos) {
  while (!ArtFileAtEnd(art)) {
    // The bytes before the next LF of a file whose LFs end lines go in one string; that LF alone.
    std::string_view rest = art.file.TextAhead();
    if (art.lfEndsLine) rest = rest.substr(0, rest.find('\n'));
    if (!rest.empty()) {
      timing::MarkBusy();
      art.file.Skip(RenderStringScrollBack(rest));
      if (ScrollBackScreenFull()) break;
      continue;
    }
    uint8_t b = uint8_t(ReadArtByte(art));
    if (b == '\n' && art.lfEndsLine && !InsideAvatarCode()) RenderByteScrollBack('\r');
    if (RenderByteScrollBack(b)) break;
  }
  for (int16_t r = 1; r <= kScreenRows; ++r) VidSaveRect(StoreRow(pos.topLine + r), r, 1, r, 80, 0, 1);
  pos.highestSaved = std::max<int16_t>(pos.highestSaved, pos.topLine + kScreenRows);
  ++pos.linesKnown;
  pos.needMore = 0;
  if (ArtFileAtEnd(art)) {
    pos.atEnd = 1;
    ++pos.linesKnown;
  }
}

std::string PositionLine(const std::string& name, const ScrollBackPosition& pos) {
  return "    " + name + " " + kBar + " ScrollBack  ( " + std::to_string(pos.topLine + 1) + " / " +
         std::to_string(pos.linesKnown) + " ) " + kBar + " Space/CR - Next " + kBar + " Esc - Files        ";
}

// The first attribute is the line's own colour 1, so each step to the right also restores the
// character that the spot leaves behind.
void GlintStep(const std::string& line, Glint& glint) {
  for (int16_t k = 0; k < 10; ++k) {
    size_t index = size_t(glint.position + k - 1);
    if (index < line.size()) VidPrintAt(line.substr(index, 1), 25, int16_t(index + 1), kGlintAttrs[k], 0, 1);
  }
  ++glint.position;
  if (size_t(glint.position) >= line.size()) glint.position = 1;
}

// The glint belongs to the caller, so the spot goes on from where it was when a key press redraws
// the line.
std::string WaitForKey(const std::string& line, Glint& glint) {
  std::string key;
  while (key.empty()) {
    key = ReadKeyOrClick();
    // Any change of the timer counts as a tick, so the glint also goes on past midnight.
    if (key.empty() && glint.previousTime != glint.latestTime) {
      GlintStep(line, glint);
      glint.previousTime = glint.latestTime;
    }
    glint.latestTime = timing::SecondsSinceMidnight();
  }
  return key;
}

void MoveDown(ScrollBackPosition& pos) {
  // The bottom row of the new page must still lie in the store: with 100 rows in use, topLine
  // stops at 76, which shows rows 77 to 100.
  if (pos.linesKnown < pos.topLine || pos.topLine + kScreenRows + 1 > settings.storeRowsInUse) return;
  ++pos.topLine;
  if (pos.topLine > 0 && pos.linesKnown <= pos.topLine && pos.atEnd == 1) pos.topLine = pos.linesKnown - 1;
  // Pages 0 to linesKnown - 1 are stored, so this page is the first one not yet read. The screen
  // still shows the page before it, and scrolling that up by one leaves row 24 free for the
  // renderer to go on in.
  if (pos.atEnd == 0 && pos.linesKnown == pos.topLine) {
    VidScrollUp(1, 1, kScreenRows, 80, 1);
    VidPrintAt(std::string(80, ' '), kScreenRows, 1, 3, 0, 1);
    pos.needMore = 1;
  } else {
    ShowPage(pos.topLine);
    pos.needMore = 0;
  }
}

}  // namespace

bool StoreHoldsAScreen() {
  return settings.storeRowsInUse >= kScreenRows && settings.storeRowsInUse <= scrollBackStore.storeCapacity;
}

void ScrollBackView(runtime::InputFile piece, const std::string& name) {
  ArtFile art;
  if (!OpenArtFile(art, std::move(piece))) {
    PausePrompt(1);
    return;
  }
  ScrollBackPosition pos;
  Glint glint;
  PageMove page;
  for (bool viewing = true; viewing;) {
    if (pos.needMore == 1) ReadStep(art, pos);
    std::string line = PositionLine(name, pos);
    VidPrintAt(line, 25, 1, 1, 0, 1);
    std::string key;
    if (page.stepsLeft > 0) {
      --page.stepsLeft;
      key = page.step;
    } else {
      key = WaitForKey(line, glint);
    }
    if (key == kKeyPgUp || key == kKeyPgDn) {
      page.step = key == kKeyPgUp ? kKeyUp : kKeyDown;
      page.stepsLeft = kScreenRows - 1;
      key = page.step;
    }
    if (key == kKeyUp) {
      if (pos.topLine >= 1) ShowPage(--pos.topLine);
    } else if (key == kKeyDown) {
      MoveDown(pos);
    } else if (key == "\r" || key == " ") {
      returnToMenu = 0;
      viewing = false;
    } else if (key == "\x1b") {
      returnToMenu = 1;
      viewing = false;
    }
  }
  art.file.Close();
  for (int16_t r = 1; r <= pos.highestSaved; ++r) BlankStoreRow(r);
  sbCol = sbRow = 1;
}
