#include "fuzz/view_input.h"

#include <algorithm>

#include "fuzz/fuzz_machine.h"
#include "platform/bios/key_names.h"
#include "viewer/browser/browser.h"
#include "viewer/browser/start_directory.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/scrollback_store.h"
#include "viewer/start_values.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"
#include "viewer/viewing/view_file.h"

namespace fuzz {
namespace {

constexpr char kInputName[] = "INPUT.ANS";

// The viewer's state as the batch loop hands a file over: every input starts from the same one.
void PrepareView(const std::string& viewMode, int16_t storeRows) {
  SetStartValues();
  InitVideo();
  SetCursorTracking(0);
  startDir = CurrentDriveAndDirectory();
  CreateScrollBackStore(std::max<int16_t>(storeRows, 1));
  settings.viewModeName = viewMode;
  settings.storeRowsInUse = storeRows;
  delayActive = 1;
}

}  // namespace

void ViewInput(const uint8_t* data, size_t size, const std::string& viewMode, int16_t storeRows) {
  WriteInput(kInputName, data, size);
  // Scroll-back moves down through what it reads, a line a key, about as far as the input reaches.
  std::deque<bios::Key> keys;
  if (storeRows > 0) keys.assign(std::min<size_t>(size / 16 + 2, 2000), *bios::KeyByName("Down"));
  Run(
      [&] {
        PrepareView(viewMode, storeRows);
        ViewFile(kInputName);
      },
      std::move(keys));
}

}  // namespace fuzz
