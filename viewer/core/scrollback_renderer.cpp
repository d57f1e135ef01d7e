/*
 * Draws ANSI and Avatar bytes on page 0 and stops each time the output fills the area, so that the
 * caller can keep the screen before more is drawn. The two feeding functions clear screenFull and
 * pass the bytes to byte_dispatcher, which works through the static methods of ScrollBackRenderer;
 * those move sbCol and sbRow, print with VidPrintAt and set screenFull. Parse and Avatar state sit
 * in interp, the attribute and the saved position in screenState, both shared with the screen
 * renderer, while the CSI parameters are kept apart in sbCsi.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "viewer/core/avatar_codes.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/byte_dispatcher.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/scrollback_store.h"

int16_t sbCol = 1, sbRow = 1;

namespace {

using byte_dispatcher::AvatarOperand;

constexpr int16_t kColumns = 80;
constexpr int16_t kRows = 24;
constexpr int16_t kBlankAttr = 3;

CsiParameterSet sbCsi;
bool screenFull = false;

void PutCell(uint8_t character, int16_t col, int16_t row, int16_t attr) {
  char c = char(character);
  VidPrintAt(std::string_view(&c, 1), row, col, attr, 0, 1);
}

void Blanks(int16_t from, int16_t to, int16_t row, int16_t attr) {
  if (from <= to) VidPrintAt(std::string(size_t(to - from + 1), ' '), row, from, attr, 0, 1);
}

void ClearArea() { VidPrintAt(std::string(size_t(kColumns * kRows), ' '), 1, 1, kBlankAttr, 0, 1); }

// The cursor one cell on, as after a printable byte; false once the screen is full.
bool Advance() {
  // From column 80 the cursor wraps to column 1 of the next row; from column 80 of row 24 it goes
  // to column 1 of row 24 and screenFull is set. Nothing scrolls here.
  if (++sbCol <= kColumns) return true;
  sbCol = 1;
  if (++sbRow <= kRows) return true;
  sbRow = kRows;
  screenFull = true;
  return false;
}

void DeleteCharacter() {
  uint8_t rest[2 * kColumns];
  if (sbCol < kColumns) {
    VidSaveRect(rest, sbRow, int16_t(sbCol + 1), sbRow, kColumns, 0, 1);
    VidRestoreRect(rest, sbRow, sbCol, sbRow, int16_t(kColumns - 1), 0, 1);
  }
  PutCell(' ', kColumns, sbRow, screenState.textAttr);
}

// Operands 2 and 3 count the rows and columns beyond the cursor's own, cut at the area's edge:
// from column 70, operand 3 = 20 gives right = 80 and a run of 11 characters. The cursor stays
// put.
void InitialiseArea() {
  int16_t right = std::min<int16_t>(int16_t(sbCol + AvatarOperand(3)), kColumns);
  int16_t bottom = std::min<int16_t>(int16_t(sbRow + AvatarOperand(2)), kRows);
  std::string run(size_t(right - sbCol + 1), char(AvatarOperand(1)));
  for (int16_t row = sbRow; row <= bottom; ++row) VidPrintAt(run, row, sbCol, AvatarOperand(0), 0, 1);
}

struct ScrollBackRenderer {
  static constexpr bool kAvatar = true;
  static InterpreterState& State() { return interp; }
  static int16_t& ParseState() { return interp.parseState; }
  static CsiParameterSet& Csi() { return sbCsi; }

  static void TextByte(uint8_t b) {
    switch (b) {
      case 7:
        byte_dispatcher::SoundBell();
        return;
      case 8:
        if (sbCol > 1) PutCell(' ', --sbCol, sbRow, screenState.textAttr);
        return;
      case 9:
        // Tab stops are the multiples of 8: column 1 goes to 8, column 8 to 16, and 80 stays at
        // 80.
        sbCol = std::min<int16_t>(int16_t(sbCol / 8 * 8 + 8), kColumns);
        return;
      case 10:
        // A line feed keeps the column. Past row 24 the cursor is held there and the caller is
        // told, in place of a scroll.
        if (++sbRow > kRows) {
          sbRow = kRows;
          screenFull = true;
        }
        return;
      case 12:
        screenState.textAttr = kBlankAttr;
        sbCol = sbRow = 1;
        ClearArea();
        return;
      case 13:
        sbCol = 1;
        return;
      default:
        if (byte_dispatcher::BeginAvatarOrEscape(interp, b)) return;
        PutCell(b, sbCol, sbRow, screenState.textAttr);
        Advance();
    }
  }

  static bool CsiFinal(uint8_t b) {
    ScreenState& s = screenState;
    switch (b) {
      case 'H':
      case 'f':
        sbRow = std::min<int16_t>(StoreCsiParameter(sbCsi), kRows);
        sbCol = std::min<int16_t>(SecondCsiParameter(sbCsi), kColumns);
        return true;
      case 'A':
        sbRow = std::max<int16_t>(int16_t(sbRow - StoreCsiParameter(sbCsi)), 1);
        return true;
      case 'B':
        // Cursor movement stops at row 24 without setting screenFull, unlike a line feed or a
        // wrap.
        sbRow = std::min<int16_t>(int16_t(sbRow + StoreCsiParameter(sbCsi)), kRows);
        return true;
      case 'C':
        sbCol = std::min<int16_t>(int16_t(sbCol + StoreCsiParameter(sbCsi)), kColumns);
        return true;
      case 'D':
        sbCol = std::max<int16_t>(int16_t(sbCol - StoreCsiParameter(sbCsi)), 1);
        return true;
      case 's':
        s.savedCol = sbCol;
        s.savedRow = sbRow;
        return true;
      case 'u':
        // Held inside the area, like a position restored on the screen.
        sbCol = std::clamp<int16_t>(s.savedCol, 1, kColumns);
        sbRow = std::clamp<int16_t>(s.savedRow, 1, kRows);
        return true;
      case 'J':
        sbCol = sbRow = 1;
        ClearArea();
        return true;
      case 'K':
        Blanks(sbCol, kColumns, sbRow, s.textAttr);
        return true;
      case 'm':
        s.textAttr = SelectGraphicRendition(sbCsi, s.textAttr, kAnsiToPc, true);
        return true;
      case 'n':
        // Counted as handled, though nothing is drawn or answered.
        return true;
      default:
        return false;
    }
  }

  static void AvatarCommand(uint8_t c) {
    switch (c) {
      case avatar::kBlinkOn:
        screenState.textAttr |= 128;
        return;
      case avatar::kCursorUp:
        sbRow = std::max<int16_t>(int16_t(sbRow - 1), 1);
        return;
      case avatar::kCursorDown:
        sbRow = std::min<int16_t>(int16_t(sbRow + 1), kRows);
        return;
      case avatar::kCursorLeft:
        sbCol = std::max<int16_t>(int16_t(sbCol - 1), 1);
        return;
      case avatar::kCursorRight:
        sbCol = std::min<int16_t>(int16_t(sbCol + 1), kColumns);
        return;
      case avatar::kClearToEndOfLine:
        Blanks(sbCol, kColumns, sbRow, screenState.textAttr);
        return;
      case avatar::kDeleteCharacter:
        DeleteCharacter();
        return;
    }
  }

  static void AvatarComplete(int16_t command) {
    switch (command) {
      case avatar::kCharacterRepeat:
        for (int i = AvatarOperand(1); i > 0; --i) {
          PutCell(AvatarOperand(0), sbCol, sbRow, screenState.textAttr);
          // Ends the repeat once the screen is full; going on would overwrite row 24 from column 1
          // before the caller has stored it.
          if (!Advance()) return;
        }
        return;
      case avatar::kSetAttribute:
        screenState.textAttr = AvatarOperand(0);
        return;
      case avatar::kMoveCursor:
        sbRow = std::clamp<int16_t>(AvatarOperand(0), 1, kRows);
        sbCol = std::clamp<int16_t>(AvatarOperand(1), 1, kColumns);
        return;
      case avatar::kScrollAreaUp:
        ClearArea();
        return;
      case avatar::kScrollAreaDown:
      case avatar::kClearArea:
        // No cell is changed: reporting a full screen lets the caller store what stands there
        // first.
        screenFull = true;
        return;
      case avatar::kInitialiseArea:
        InitialiseArea();
        return;
      case avatar::kPatternCount:
        // Screens here are stored as they fill, so a pattern is not expanded: it is dropped.
        interp.avtPattern.clear();
        return;
    }
  }
};

}  // namespace

bool RenderByteScrollBack(uint8_t b) {
  screenFull = false;
  byte_dispatcher::Dispatch<ScrollBackRenderer>(b);
  return screenFull;
}

namespace {

// The printable bytes at the start of text that the cursor's row takes, written in one go: how
// many (0 when the first byte is no printable one).
size_t PlaceRun(std::string_view text) {
  // A run ends at the row's edge at the latest, so one Advance is enough to handle the wrap.
  size_t n = 0, room = size_t(kColumns - sbCol + 1);
  while (n < text.size() && n < room && !byte_dispatcher::ActsInText(uint8_t(text[n]))) ++n;
  if (n == 0) return 0;
  VidPrintAt(text.substr(0, n), sbRow, sbCol, screenState.textAttr, 0, 1);
  // Puts the cursor on the last character written and leaves the final step to Advance: 10 bytes
  // from column 71 give column 80, then column 1 of the next row.
  sbCol = int16_t(sbCol + n - 1);
  Advance();
  return n;
}

}  // namespace

size_t RenderStringScrollBack(std::string_view text) {
  screenFull = false;
  size_t at = 0;
  while (at < text.size() && !screenFull) {
    std::string_view rest = text.substr(at);
    size_t taken = 0;
    // The parse state picks the bulk routine for the bytes ahead, and it is looked at again after
    // each piece, as any piece may change it.
    if (interp.parseState == parse_state::kText)
      taken = PlaceRun(rest);
    else if (byte_dispatcher::InsideAvatarCode(interp))
      taken = byte_dispatcher::TakeAvatarOperands<ScrollBackRenderer>(rest);
    else
      taken = byte_dispatcher::TakeCsi<ScrollBackRenderer>(rest);
    // When the bulk routine takes nothing, one byte goes through Dispatch, so the loop moves on
    // with each pass.
    if (taken == 0) {
      byte_dispatcher::Dispatch<ScrollBackRenderer>(uint8_t(rest.front()));
      taken = 1;
    }
    at += taken;
  }
  return at;
}

bool ScrollBackScreenFull() { return screenFull; }
