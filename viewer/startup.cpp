/*
 * Brings the program from a bare machine to the file menu. StartUp resets the shared records,
 * checks the machine, probes the GIF modes and creates the scroll-back store, then shows the
 * opening screen and draws the menu's frame. The start options are applied only after that,
 * because they need the store's capacity and the number of GIF modes. A file named at the start is
 * viewed first if asked for, and control then passes to the browser for good.
 */
#include "viewer/startup.h"

#include <cstring>

#include "platform/dos/dos.h"
#include "platform/pc/pc.h"
#include "platform/runtime/console.h"
#include "platform/runtime/memory_figures.h"
#include "viewer/browser/batch_view.h"
#include "viewer/browser/browser.h"
#include "viewer/browser/browser_layout.h"
#include "viewer/browser/built_in_screens.h"
#include "viewer/browser/file_list.h"
#include "viewer/browser/masks_tags.h"
#include "viewer/browser/number_text.h"
#include "viewer/browser/start_directory.h"
#include "viewer/browser/text_cursor.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/scrollback_store.h"
#include "viewer/picture/gif_view.h"
#include "viewer/start_options.h"
#include "viewer/start_values.h"
#include "viewer/state/video_info.h"
#include "viewer/viewing/keyboard_mouse.h"

namespace {

// One screen row of 160 bytes from byte 2 of each record.
uint8_t rowFlipBuffer[25][202];

constexpr int32_t kReserveRows = 150;
constexpr int32_t kFewestUsefulRows = 50;
constexpr int32_t kMostRows = 32767;

void TurnPageOneUpsideDown() {
  // All 24 rows are saved before any is written back, since row r lands on row 25 - r (1 on 24, 24
  // on 1) and would overwrite a row not yet saved.
  for (int16_t r = 1; r <= 24; ++r) VidSaveRect(rowFlipBuffer[r] + 2, r, 1, r, 80, 1, 1);
  for (int16_t r = 24; r >= 1; --r) VidRestoreRect(rowFlipBuffer[r] + 2, 25 - r, 1, 25 - r, 80, 1, 1);
}

void CopyPageOneToScreenCopy() {
  std::memset(screenCopy, 0, sizeof screenCopy);
  VidSavePage(screenCopy, 1, 1);
}

}  // namespace

int16_t StoreCapacityFor(uint32_t freeBytes) {
  // A row counts as 256 bytes: 65536 free bytes make 256 rows, less the reserve of 150 leaves 106.
  // Below 51200 bytes fewer than 50 remain and the result is 1, too few for StoreHoldsAScreen,
  // which wants 24.
  int32_t rows = int32_t(freeBytes / 256) - kReserveRows;
  if (rows < kFewestUsefulRows) return 1;
  // Row numbers are 16-bit; a larger heap leaves the rest unused.
  return int16_t(rows > kMostRows ? kMostRows : rows);
}

void CheckMachine() {
  videoInfo.cpuType = DetectCpu();
  int16_t vga = VidIsVga();
  if (videoInfo.cpuType < 286) {
    runtime::Print("\n\n286 or Better CPU Required...\nCpu Found:" + NumberText(videoInfo.cpuType) + "\n");
    pc::End(1);
  }
  if (!vga) {
    runtime::Print("\n\nVGA is Required... Exiting.\n");
    pc::End(1);
  }
}

void StartUp() {
  SetStartValues();

  mouseButtons = MouseInit();
  if (mouseButtons != 0) MouseMoveTo(640, 1);
  // Comes before the GIF modes are probed and the store is created, so a machine that fails ends
  // here without either.
  CheckMachine();
  InitGifModes();

  CreateScrollBackStore(StoreCapacityFor(runtime::FreeFarBytes()));
  std::string opening = BuiltInScreen(1);

  InitVideo();
  SetWindow(-1, 1, 1, 80, 24);
  UpdateCursor();
  SetCursorTracking(0);
  SetWindow(1, 1, 1, 80, 25);
  RenderOwnScreen(opening);
  SetWindow(-1, 1, 1, 80, 24);
  HideTextCursor();
  // The flip precedes the copy, so SlideInFromTop is handed the upside-down picture.
  TurnPageOneUpsideDown();
  CopyPageOneToScreenCopy();
  SlideInFromTop(screenCopy, 1);
  WaitRetraces(1000);

  startDir = CurrentDriveAndDirectory();

  std::string frame = BuiltInScreen(2);
  SetWindow(1, 1, 1, 80, 25);
  RenderOwnScreen(frame);
  VidPrintAt("\x87", browser_layout::kSliderRow, browser_layout::kSliderStartCol, 15, 1, 1);
  VidPrintAt("\xB1", 25, 80, 0x78, 1, 1);
  SetWindow(-1, 1, 1, 80, 24);
  HideTextCursor();
  // Replaces the opening picture in screenCopy with the finished menu frame, slider included.
  CopyPageOneToScreenCopy();

  ApplyStartOptions();
  // Started on a file: the list comes up with the cursor on it, as after a mask change; asked to
  // view it, the menu comes after it, as after Enter.
  savedName = dos::StartFile();
  restoreCursor = savedName.empty() ? 0 : 1;
  if (!savedName.empty() && ViewStartFileFirst()) ViewOneFile(savedName);
  RunBrowser();
}
