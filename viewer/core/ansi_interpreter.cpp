#include <algorithm>
#include <cstdio>

#include "platform/bios/data_area.h"
#include "platform/machine/memory.h"
#include "viewer/browser/batch_view.h"
#include "viewer/browser/settings.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/interpreter_frame.h"
#include "viewer/core/screen_renderer.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/text_cells.h"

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

void PlaceByte(uint8_t b) {
  ScreenState& s = screenState;
  if (settings.delayLevel > 1 && delayActive == 1) WaitRetraces(int16_t(settings.delayLevel - 1));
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

// ESC [ u restores a position saved under another window, or by another renderer; it is held
// inside the page, so that the output that follows stays in the page.
void RestoreSavedPosition() {
  ScreenState& s = screenState;
  int16_t columns = int16_t(std::max(1, s.rowBytes / 2));
  int16_t rows = int16_t(mem::Peek(bda::kSegment, bda::kRowsMinusOne) + 1);
  s.cursorCol = std::clamp<int16_t>(s.savedCol, 1, columns);
  s.cursorRow = std::clamp<int16_t>(s.savedRow, 1, rows);
}

}  // namespace

void ScreenRenderer::TextByte(uint8_t b) {
  ScreenState& s = screenState;
  switch (b) {
    case 7:
      interpreter_frame::SoundBell();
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
    case 22:
      interpreter_frame::BeginAvatarCommand();
      return;
    case 25:
      interpreter_frame::BeginCharacterRepeat();
      return;
    case 27:
      interpreter_frame::BeginEscape(interp.parseState);
      return;
    default:
      PlaceByte(b);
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

void RenderByte(uint8_t b) { interpreter_frame::Dispatch<ScreenRenderer>(b); }

void RenderString(std::string_view text) {
  for (char c : text) RenderByte(uint8_t(c));
}

std::string ReportCursor() {
  char report[16];
  std::snprintf(report, sizeof report, "\x1b[%02d;%02dR", screenState.cursorRow % 100, screenState.cursorCol % 100);
  return report;
}
