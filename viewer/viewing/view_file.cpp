#include "viewer/viewing/view_file.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/bios/data_area.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/video.h"
#include "platform/machine/memory.h"
#include "platform/runtime/inkey.h"
#include "viewer/core/avatar_code_tracker.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/hires_renderer.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/scrollback_store.h"
#include "viewer/core/status_lines.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"
#include "viewer/viewing/art_file.h"
#include "viewer/viewing/pause_prompt.h"
#include "viewer/viewing/scrollback_view.h"


namespace {

constexpr std::string_view kEsc = "\x1b";

int16_t StatusRow() { return FiftyLineModeChosen() ? 50 : 25; }

// "+" and "-" step the delay within 1..17; true when the key was one of them.
bool ChangeDelay(const std::string& key) {
  if (key == "+") {
    settings.delayLevel = std::min<int16_t>(settings.delayLevel + 1, 17);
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

void TextPath(ArtFile& art, int16_t statusRow) {
  bool partRead = false;  // the line under way has parts already drawn
  while (!ArtFileAtEnd(art)) {
    ArtLine line = RenderArtLine(art);
    if (!line.ended) {
      partRead = true;
      if (KeysStopDrawing(statusRow, true)) break;
      continue;
    }
    // A line of one character gets its line end before the keys are read, and no delay keys.
    bool continued = std::exchange(partRead, false);
    bool oneCharacter = line.handed == 1 && !continued;
    if (oneCharacter) RenderString("\r\n");
    if (KeysStopDrawing(statusRow, !oneCharacter)) break;
    if (!oneCharacter) RenderString("\r\n");
  }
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

}  // namespace

bool FiftyLineModeChosen() { return settings.viewModeName.substr(0, 11) == "43/50 Lines"; }

bool ScrollBackModeChosen() {
  const std::string& mode = settings.viewModeName;
  return mode.size() >= 8 && mode.substr(mode.size() - 8) == "Scrl-BK ";
}

bool GraphicsModeChosen() { return settings.viewModeName == kGraphicsViewMode; }

void SetTextLines(int16_t lines) {
  int rows = mem::Peek(bda::kSegment, bda::kRowsMinusOne) + 1;
  if (lines == 25 && rows == 25 && bios::GetVideoMode() == 3) return;
  bios::SetVideoMode(3);
  if (lines == 50) bios::Load8x8Font();
}

void ViewFile(const std::string& name) {
  currentFileName = name;
  RefillExpansionBudget();
  int16_t statusRow = StatusRow();
  SetWindow(-1, 1, 1, 80, statusRow - 1);
  if (ScrollBackModeChosen()) {
    SetWindow(0, 1, 1, 80, 24);
    ClearWindow();
    sbCol = sbRow = 1;
    if (StoreHoldsAScreen()) {
      ScrollBackView(currentFileName);
      return;
    }
    // The plain view goes on in the shown page's window: a window on page 0 would make the form
    // feed below clear all 2000 cells, the status line with them.
    SetWindow(-1, 1, 1, 80, 24);
  }
  TextStatusLine(statusRow);

  ArtFile art;
  if (!OpenArtFile(art, name)) {
    PausePrompt(1);
    return;
  }
  RenderString("\f");
  if (GraphicsModeChosen()) {
    GraphicsPath(art);
    CloseArtFile(art);
    GraphicsEndPrompt();
  } else {
    TextPath(art, statusRow);
    CloseArtFile(art);
    SetWindow(-1, 1, 1, 80, 24);
    endPromptMode = 1;
    PausePrompt(statusRow);
    endPromptMode = 0;
  }
  SetTextLines(25);
  // The graphics path's window of 100 rows must not outlive it; the text path ends the same way.
  SetWindow(-1, 1, 1, 80, 24);
}
