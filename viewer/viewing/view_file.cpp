/*
 * Maps the view mode setting to a PieceMode and passes it with the opened file to ViewPiece, whose
 * views call SetTextLines.
 */
#include "viewer/viewing/view_file.h"

#include <utility>

#include "platform/bios/data_area.h"
#include "platform/bios/video.h"
#include "platform/machine/memory.h"
#include "platform/runtime/text_file.h"
#include "viewer/state/settings.h"
#include "viewer/viewing/view_piece.h"

namespace {

PieceMode ModeChosen() {
  if (FiftyLineModeChosen()) return PieceMode::Lines50;
  if (settings.viewModeName == kGraphicsViewMode) return PieceMode::Graphics;
  return PieceMode::Lines25;
}

}  // namespace

// Text after these 11 characters is ignored.
bool FiftyLineModeChosen() { return settings.viewModeName.substr(0, 11) == "43/50 Lines"; }

void SetTextLines(int16_t lines) {
  int rows = mem::Peek(bda::kSegment, bda::kRowsMinusOne) + 1;
  // Setting the mode again would clear the screen.
  if (lines == 25 && rows == 25 && bios::GetVideoMode() == 3) return;
  bios::SetVideoMode(3);
  // Comes after the mode set, which reloads the 25-line font; 400 scan lines / 8 = 50 rows.
  if (lines == 50) bios::Load8x8Font();
}

void ViewFile(const std::string& name) {
  runtime::InputFile piece;
  piece.Open(name);
  ViewPiece(std::move(piece), {ModeChosen(), name});
}
