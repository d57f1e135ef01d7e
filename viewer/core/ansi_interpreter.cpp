#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "viewer/core/avatar_codes.h"
#include "viewer/core/bios_data.h"
#include "viewer/core/byte_dispatcher.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_renderer.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/text_cells.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"

InterpreterState interp;

namespace screen_renderer {

int32_t CellOffset(int16_t col, int16_t row) {
  const ScreenState& s = screenState;
  return (int32_t(col) - 1) * 2 + (int32_t(row) - 1) * s.rowBytes + s.pageOffset;
}

void NextLine() {
  ScreenState& s = screenState;
  if (++s.cursorRow > s.winBottom) {
    s.cursorRow = s.winBottom;
    LineOverflowScroll();
  }
}

void BlankCursorRow(int16_t from, int16_t to) {
  const ScreenState& s = screenState;
  text_cells::Fill(uint16_t(s.videoSeg), CellOffset(from, s.cursorRow), to - from + 1, ' ', uint8_t(s.textAttr));
}

}  // namespace screen_renderer

namespace {

using screen_renderer::CellOffset;

bool DelayApplies() { return settings.delayLevel > 1 && delayActive == 1; }

void PlaceByte(uint8_t b) {
  ScreenState& s = screenState;
  if (DelayApplies()) WaitRetraces(int16_t(settings.delayLevel - 1));
  uint16_t segment = uint16_t(s.videoSeg);
  if (interp.insertMode) text_cells::Move(segment, s.cellOffset, s.cellOffset + 2, s.winRight - s.cursorCol);
  text_cells::Put(segment, s.cellOffset, b, uint8_t(s.textAttr));
  s.cellOffset = int16_t(s.cellOffset + 2);
  if (++s.cursorCol > s.winRight) {
    s.cursorCol = s.winLeft;
    screen_renderer::NextLine();
    UpdateCursor();
  } else if (s.trackCursor) {
    MoveHardwareCursor(int16_t(s.cellOffset / 2));
  }
}

// The bytes that the text state acts on; every other byte is drawn.
constexpr std::array<bool, 256> kTextControls = [] {
  std::array<bool, 256> controls{};
  for (int b : {7, 8, 9, 10, 12, 13, int(avatar::kCommandIntroducer), int(avatar::kRepeatIntroducer), 27})
    controls[size_t(b)] = true;
  return controls;
}();

// A run of printable bytes that ends before the window's right edge is stored in one go; the
// cells, the cursor and the hardware cursor end as they would byte by byte. The byte that wraps,
// and every byte under an output delay or insert mode, goes through PlaceByte.
size_t PlaceRun(std::string_view text) {
  ScreenState& s = screenState;
  if (kTextControls[uint8_t(text.front())] || interp.insertMode || DelayApplies() || s.cursorCol >= s.winRight)
    return 0;
  size_t room = std::min(text.size(), size_t(s.winRight - s.cursorCol));
  if (!text_cells::Inside(s.cellOffset, int32_t(room))) return 0;
  uint8_t* cell = text_cells::At(uint16_t(s.videoSeg), s.cellOffset);
  uint8_t attr = uint8_t(s.textAttr);
  // A cell as one word: character low, attribute high, as the text page holds it.
  auto store = [&](size_t i) {
    uint16_t word = uint16_t(uint8_t(text[i]) | attr << 8);
    std::memcpy(cell + 2 * i, &word, 2);
  };
  size_t n = 0;
  // Eight bytes at a time while none of them is below 32, where all the controls are.
  constexpr uint64_t kOnes = 0x0101010101010101, kHighBits = 0x8080808080808080;
  for (uint64_t eight; n + 8 <= room; n += 8) {
    std::memcpy(&eight, text.data() + n, 8);
    if ((eight - 32 * kOnes) & ~eight & kHighBits) break;
    for (size_t i = n; i < n + 8; ++i) store(i);
  }
  for (; n < room && !kTextControls[uint8_t(text[n])]; ++n) store(n);
  s.cellOffset = int16_t(s.cellOffset + 2 * n);
  s.cursorCol = int16_t(s.cursorCol + n);
  if (s.trackCursor) MoveHardwareCursor(int16_t(s.cellOffset / 2));
  return n;
}

// ESC [ u restores a position saved under another window, or by another renderer; it is held
// inside the page, so that the output that follows stays in the page.
void RestoreSavedPosition() {
  ScreenState& s = screenState;
  int16_t columns = int16_t(std::max(1, s.rowBytes / 2));
  int16_t rows = int16_t(bios_data::Byte(bda::kRowsMinusOne) + 1);
  s.cursorCol = std::clamp<int16_t>(s.savedCol, 1, columns);
  s.cursorRow = std::clamp<int16_t>(s.savedRow, 1, rows);
}

}  // namespace

void ScreenRenderer::TextByte(uint8_t b) {
  ScreenState& s = screenState;
  switch (b) {
    case 7:
      byte_dispatcher::SoundBell();
      return;
    case 8:
      if (s.cursorCol > s.winLeft) {
        --s.cursorCol;
        text_cells::Put(uint16_t(s.videoSeg), CellOffset(s.cursorCol, s.cursorRow), ' ', uint8_t(s.textAttr));
        UpdateCursor();
      }
      return;
    case 9:
      s.cursorCol = std::min<int16_t>(int16_t(s.cursorCol / 8 * 8 + 8), s.winRight);
      UpdateCursor();
      return;
    case 10:
      screen_renderer::NextLine();
      UpdateCursor();
      return;
    case 12:
      s.textAttr = 3;
      ClearWindow();
      return;
    case 13:
      s.cursorCol = s.winLeft;
      UpdateCursor();
      return;
    default:
      if (!byte_dispatcher::BeginAvatarOrEscape(interp, b)) PlaceByte(b);
  }
}

bool ScreenRenderer::CsiFinal(uint8_t b) {
  ScreenState& s = screenState;
  CsiParameterSet& csi = interp.csi;
  switch (b) {
    case 'H':
    case 'f': {
      int16_t n = StoreCsiParameter(csi);
      s.cursorRow = std::min<int16_t>(int16_t(n + s.winTop - 1), s.winBottom);
      s.cursorCol = std::min<int16_t>(int16_t(SecondCsiParameter(csi) + s.winLeft - 1), s.winRight);
      break;
    }
    case 'A':
      s.cursorRow = std::max<int16_t>(int16_t(s.cursorRow - StoreCsiParameter(csi)), s.winTop);
      break;
    case 'B':
      s.cursorRow = std::min<int16_t>(int16_t(s.cursorRow + StoreCsiParameter(csi)), s.winBottom);
      break;
    case 'C':
      s.cursorCol = std::min<int16_t>(int16_t(s.cursorCol + StoreCsiParameter(csi)), s.winRight);
      break;
    case 'D':
      s.cursorCol = std::max<int16_t>(int16_t(s.cursorCol - StoreCsiParameter(csi)), s.winLeft);
      break;
    case 's':
      s.savedCol = s.cursorCol;
      s.savedRow = s.cursorRow;
      return true;
    case 'u':
      RestoreSavedPosition();
      break;
    case 'J':
      ClearWindow();
      return true;
    case 'K':
      screen_renderer::BlankCursorRow(s.cursorCol, s.winRight);
      return true;
    case 'm':
      StoreCsiParameter(csi);
      s.textAttr = SelectGraphicRendition(csi, s.textAttr, ansiToPc, !s.isMono);
      return true;
    case 'n':
      return true;
    default:
      return false;
  }
  UpdateCursor();
  return true;
}

void RenderByte(uint8_t b) { byte_dispatcher::Dispatch<ScreenRenderer>(b); }

bool InsideAvatarCode() { return byte_dispatcher::InsideAvatarCode(interp); }

void RenderOwnScreen(std::string_view screen) {
  interp.parseState = parse_state::kText;
  interp.musicState = music_state::kNone;
  interp.avtState = avt_state::kNone;
  interp.avtOperands.clear();
  interp.avtPattern.clear();
  interp.insertMode = 0;
  RefillExpansionBudget();
  RenderString(screen);
}

// The calls of this file fold into it: for the bytes of an escape sequence a call costs more
// than their work.
[[gnu::flatten]] void RenderString(std::string_view text) {
  while (!text.empty()) {
    size_t taken = 0;
    if (interp.parseState != parse_state::kText) {
      taken = byte_dispatcher::TakeCsi<ScreenRenderer>(text);
    } else if (text.size() > 1 && text[0] == '\r' && text[1] == '\n') {
      // CR LF: the carriage return's cursor update is left to the line feed's, which follows at once.
      screenState.cursorCol = screenState.winLeft;
      ScreenRenderer::TextByte('\n');
      taken = 2;
    } else if (text.front() == 27) {
      // As TextByte takes it; the sequence it opens follows in one go.
      byte_dispatcher::BeginEscape(interp, interp.parseState);
      taken = 1 + byte_dispatcher::TakeCsi<ScreenRenderer>(text.substr(1));
    } else {
      taken = PlaceRun(text);
    }
    if (taken == 0) {
      RenderByte(uint8_t(text.front()));
      taken = 1;
    }
    text.remove_prefix(taken);
  }
}

std::string ReportCursor() {
  char report[16];
  std::snprintf(report, sizeof report, "\x1b[%02d;%02dR", screenState.cursorRow % 100, screenState.cursorCol % 100);
  return report;
}
