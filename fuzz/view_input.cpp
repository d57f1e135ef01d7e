#include "fuzz/view_input.h"

#include <algorithm>
#include <span>

#include "fuzz/fuzz_machine.h"
#include "platform/bios/key_names.h"
#include "viewer/browser/browser.h"
#include "viewer/browser/start_directory.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/scrollback_store.h"
#include "viewer/start_values.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"

namespace fuzz {
namespace {

// The viewer's state as start-up and the batch loop hand a file over: every input starts from
// the same one.
void PrepareViewer(PieceMode mode, int16_t storeRows) {
  SetStartValues();
  InitVideo();
  SetCursorTracking(0);
  startDir = CurrentDriveAndDirectory();
  CreateScrollBackStore(std::max<int16_t>(storeRows, 1));
  settings.storeRowsInUse = storeRows;
  delayActive = 1;
}

}  // namespace

void ViewInput(const uint8_t* data, size_t size, PieceMode mode, int16_t storeRows) {
  // Scroll-back moves down through what it reads, a line a key, about as far as the input reaches.
  std::deque<bios::Key> keys;
  if (storeRows > 0) keys.assign(std::min<size_t>(size / 16 + 2, 2000), *bios::KeyByName("Down"));
  Run(
      [&] {
        PrepareViewer(mode, storeRows);
        runtime::InputFile piece;
        piece.OpenMemory(std::span(data, size));
        ViewPiece(std::move(piece), {mode, "INPUT.ANS"});
      },
      std::move(keys));
}

}  // namespace fuzz
