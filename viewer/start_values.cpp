/*
 * Puts the records shared by the interpreter, the store, the browser and the viewing code into
 * their first state. It overwrites whatever they hold, so StartUp calls it before anything else
 * and lays the command-line options over these values later.
 */
#include "viewer/start_values.h"

#include <cstring>

#include "viewer/browser/browser.h"
#include "viewer/browser/browser_layout.h"
#include "viewer/browser/file_list.h"
#include "viewer/core/hires_renderer.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/scrollback_store.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"

namespace {
constexpr size_t kListPlaces = 1025;  // names 1..1024; place 0 is never used
}

void SetStartValues() {
  interp = InterpreterState{};
  hires = HiresState{1, 1, 3, 0, {}};
  sbCol = sbRow = 1;
  std::memset(screenCopy, 0, sizeof screenCopy);
  fileList = FileList{};
  fileList.fileListArray.assign(kListPlaces, "");
  titleString = browser_layout::kTitle;
  settings.viewModeName = kScrollBackViewMode;
  settings.fileMaskSetting = kDefaultMask;
  settings.delayLevel = 1;
  settings.delayStep = 1;
  // Scroll-back starts off, although the view mode named above is the one it uses.
  settings.storeRowsInUse = 0;
  settings.gifModeIndex = 1;
  delayActive = 0;
  returnToMenu = 0;
  currentFileName.clear();
  endPromptMode = 0;
  InitBrowserState();
}
