#include "viewer/viewing/view_piece.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/bios/keyboard.h"
#include "platform/bios/video.h"
#include "platform/runtime/inkey.h"
#include "viewer/core/avatar_code_tracker.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/hires_renderer.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/scrollback_store.h"
#include "viewer/core/status_lines.h"
#include "viewer/core/text_cells.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"
#include "viewer/viewing/art_file.h"
#include "viewer/viewing/pause_prompt.h"
#include "viewer/viewing/scrollback_view.h"
#include "viewer/viewing/view_file.h"

namespace {

constexpr std::string_view kEsc = "\x1b";

// "+" and "-" step the delay within 1..kMostDelayLevel; true when the key was one of them.
bool ChangeDelay(const std::string& key) {
  if (key == "+") {
    settings.delayLevel = std::min<int16_t>(settings.delayLevel + 1, kMostDelayLevel);
    return true;
  }
  if (key == "-") {
    settings.delayLevel = std::max<int16_t>(settings.delayLevel - 1, 1);
    return true;
  }
  return false;
}

// The pause of Space: the key that ends it stays pending and is read after the next line.
void WaitForKeyLeavingItPending() {
  while (!bios::PeekKey()) {
  }
}

// The keys after a line (or after a part of a line too long to wait for): Space pauses, Esc stops
// (true), and "+" and "-" step the delay where delayKeys.
bool KeysStopDrawing(int16_t statusRow, bool delayKeys) {
  std::string key = runtime::Inkey();
  if (key == " ") WaitForKeyLeavingItPending();
  if (key == kEsc) return true;
  if (delayKeys && ChangeDelay(key)) TextStatusLine(statusRow);
  return false;
}

// Each line as the line reading hands it to the interpreter, then CR LF. The user's view reads
// the keys after each line and within a line too long to wait for; a watched view waits for no
// key, so it gives up on such a line there (one that never ends would hold it for ever).
PieceEnd TextPath(ArtFile& art, int16_t statusRow, const PieceWatcher* watcher) {
  bool partRead = false;  // the line under way has parts already drawn
  while (!ArtFileAtEnd(art) && !(watcher && watcher->Enough())) {
    ArtLine line = RenderArtLine(art);
    if (!line.ended) {
      if (watcher) return PieceEnd::LineTooLong;
      partRead = true;
      if (KeysStopDrawing(statusRow, true)) break;
      continue;
    }
    // A line of one character gets its line end before the keys are read, and no delay keys.
    bool continued = std::exchange(partRead, false);
    bool oneCharacter = line.handed == 1 && !continued;
    if (oneCharacter) RenderString("\r\n");
    if (!watcher && KeysStopDrawing(statusRow, !oneCharacter)) break;
    if (!oneCharacter) RenderString("\r\n");
  }
  return PieceEnd::Shown;
}

void GraphicsPath(ArtFile& art) {
  SetWindow(-1, 1, 1, 80, 100);
  bios::SetVideoMode(0x12);
  RenderByteHires(12);
  StartAvatarCodeTracking();
  std::string key;
  while (!ArtFileAtEnd(art) && key != kEsc) {
    uint8_t b = uint8_t(ReadArtByte(art));
    // This renderer reads no Avatar codes, so where they lie is followed beside it.
    if (art.lfEndsLine) {
      if (b == '\n' && !InsideTrackedAvatarCode()) RenderByteHires('\r');
      TrackAvatarCodes(b);
    }
    RenderByteHires(b);
    key = runtime::Inkey();
    if (ChangeDelay(key)) GraphicsStatusBar();
    if (settings.delayLevel > 1 && delayActive == 1) WaitRetraces(settings.delayLevel - 1);
  }
}

int16_t TextRows(PieceMode mode) { return mode == PieceMode::Lines50 ? 50 : 25; }

PieceEnd UserView(runtime::InputFile piece, const PieceView& view) {
  currentFileName = view.name;
  RefillExpansionBudget();
  int16_t statusRow = TextRows(view.mode);
  SetWindow(-1, 1, 1, 80, statusRow - 1);
  if (view.mode == PieceMode::Lines25) {
    SetWindow(0, 1, 1, 80, 24);
    ClearWindow();
    sbCol = sbRow = 1;
    if (StoreHoldsAScreen()) {
      ScrollBackView(std::move(piece), currentFileName);
      return PieceEnd::Shown;
    }
    // The plain view goes on in the shown page's window: a window on page 0 would make the form
    // feed below clear all 2000 cells, the status line with them.
    SetWindow(-1, 1, 1, 80, 24);
  }
  TextStatusLine(statusRow);

  ArtFile art;
  if (!OpenArtFile(art, std::move(piece))) {
    PausePrompt(1);
    return PieceEnd::NotOpened;
  }
  RenderString("\f");
  if (view.mode == PieceMode::Graphics) {
    GraphicsPath(art);
    art.file.Close();
    GraphicsEndPrompt();
  } else {
    TextPath(art, statusRow, nullptr);
    art.file.Close();
    SetWindow(-1, 1, 1, 80, 24);
    endPromptMode = 1;
    PausePrompt(statusRow);
    endPromptMode = 0;
  }
  SetTextLines(25);
  // The graphics path's window of 100 rows must not outlive it; the text path ends the same way.
  SetWindow(-1, 1, 1, 80, 24);
  return PieceEnd::Shown;
}

PieceWatcher* watching = nullptr;

// The watcher is told for as long as its view runs, however the view ends.
struct Watch {
  explicit Watch(PieceWatcher* watcher) {
    watching = watcher;
    topRowLeaving = [] { watching->TopRowLeaving(); };
  }
  ~Watch() {
    topRowLeaving = nullptr;
    watching = nullptr;
  }
};

// Starts as the view starts a file whatever came before: the text mode set, the interpreter at
// rest, the screen record fresh, no delay.
PieceEnd WatchedView(runtime::InputFile piece, const PieceView& view) {
  int16_t rows = TextRows(view.mode);
  SetTextLines(rows);
  interp = InterpreterState{};
  InitVideo();
  delayActive = 0;
  SetWindow(-1, 1, 1, 80, int16_t(rows - 1));
  ArtFile art;
  if (!OpenArtFile(art, std::move(piece))) return PieceEnd::NotOpened;
  Watch watch(view.watcher);
  RenderString("\f");
  return TextPath(art, rows, view.watcher);
}

}  // namespace

PieceEnd ViewPiece(runtime::InputFile piece, const PieceView& view) {
  return view.watcher ? WatchedView(std::move(piece), view) : UserView(std::move(piece), view);
}

int16_t WatchedViewRows() { return int16_t(screenState.winBottom - screenState.winTop + 1); }

const uint8_t* WatchedViewRow(int16_t row) {
  const ScreenState& s = screenState;
  return text_cells::At(uint16_t(s.videoSeg),
                        s.pageOffset + (s.winTop + row - 2) * s.rowBytes + (s.winLeft - 1) * 2);
}
