/*
 * Runs the tagged entries of the listing through the viewers, one after another. ViewBatch sees to
 * it that something is tagged, unmarks each entry as its turn comes and hands the name to
 * ViewOneFile, which prepares the screen and takes either the picture path or the path for other
 * files. The global returnToMenu carries the wish to stop back to the loop, which ends when it is
 * 1.
 */
#include "viewer/browser/batch_view.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/pc/title.h"
#include "viewer/browser/browser.h"
#include "viewer/browser/file_list.h"
#include "viewer/browser/fonts.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/screen_state.h"
#include "viewer/picture/gif_view.h"
#include "viewer/state/settings.h"
#include "viewer/state/video_info.h"
#include "viewer/state/viewing_flags.h"
#include "viewer/viewing/transitions.h"
#include "viewer/viewing/view_file.h"

namespace {

// A negative index turns into a huge size_t and fails the bounds test, so it counts as untagged.
bool IsTagged(int16_t i) { return size_t(i) < fileList.fileTags.size() && fileList.fileTags[i] == "1"; }

bool IsPicture(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  return name.find(".GIF") != std::string::npos;
}

void TagCurrentWhenNoneTagged() {
  for (int16_t i = 1; i <= fileList.fileCount; ++i)
    if (IsTagged(i)) return;
  int16_t current = listTop + listRow;
  if (current >= 1 && current <= fileList.fileCount && size_t(current) < fileList.fileTags.size()) fileList.fileTags[current] = "1";
}

void PrepareScreen() {
  RandomClear(-1);
  LoadFont(2);
  if (FiftyLineModeChosen()) {
    SetTextLines(50);
    SetWindow(-1, 1, 1, 80, 50);
  } else {
    SetWindow(-1, 1, 1, 80, 25);
  }
}

}  // namespace

void ViewBatch() {
  TagCurrentWhenNoneTagged();
  for (int16_t i = 1; i <= fileList.fileCount; ++i) {
    returnToMenu = 0;
    if (!IsTagged(i)) continue;
    // The tag goes before the viewing, so a batch cut short leaves tags only on entries not yet
    // shown.
    fileList.fileTags[i] = "0";
    std::string name = size_t(i) < fileList.fileListArray.size() ? fileList.fileListArray[i] : std::string();
    ViewOneFile(name);
    if (returnToMenu == 1) break;
  }
}

void ViewOneFile(const std::string& name) {
  pc::TitleEntry(name);
  PrepareScreen();
  delayActive = 1;
  if (IsPicture(name)) {
    // With only a message label on offer (no SuperVGA, no 386) pictures are skipped after the pause.
    if (gifModeCount > 1) ShowGif(name, settings.gifModeIndex);
    WaitRetraces(500);
    delayActive = 0;
    return;
  }
  ViewFile(name);
  delayActive = 0;
}
