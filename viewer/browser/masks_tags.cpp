/*
 * Runs the two prompts on row 15 that take a typed extension, one to narrow the listing and one to
 * tag files. Both slide the prompt in, open the mask field, read it through LineEdit, then blank
 * the field and slide the prompt out. A mask change also resets the list position and wipes the
 * list, while tagging only writes fileTags.
 */
#include "viewer/browser/masks_tags.h"

#include <algorithm>
#include <cctype>

#include "viewer/browser/browser.h"
#include "viewer/browser/browser_layout.h"
#include "viewer/browser/file_list.h"
#include "viewer/browser/line_edit.h"
#include "viewer/core/direct_video.h"
#include "viewer/state/settings.h"
#include "viewer/viewing/transitions.h"

std::string savedName;
int16_t restoreCursor = 0;

namespace {

const std::string kMaskPrompt = "                  Leave Blank (*.) to use the Default Mask..       ";
const std::string kTagPrompt = "                    File Mask To Tag? Leave Blank for *.*      ";

void PrintCharOf(const std::string& text, int16_t position, int16_t attr) {
  // SlidePrompt's outgoing edge reaches one position past the text's end, which this test drops.
  if (position >= 1 && size_t(position) <= text.size())
    VidPrintAt(text.substr(position - 1, 1), 15, position, attr, 0, 1);
}

// The field's old text gives way to "*." and room for three characters.
void OpenMaskField() {
  VidPrintAt("*." + std::string(19, ' '), browser_layout::kMaskField.row, browser_layout::kMaskField.col, 3, 0, 1);
}
void CloseMaskField() {
  VidPrintAt(std::string(21, ' '), browser_layout::kMaskField.row, browser_layout::kMaskField.col, 3, 0, 1);
}

void ClosePrompt(const std::string& text) {
  SlidePrompt(text, false);
  // The last outgoing step, k = 1, leaves columns 1 to 5 in edge colours, so they are blanked
  // here.
  VidPrintAt(std::string(8, ' '), 15, 1, 0, 0, 1);
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return text;
}

}  // namespace

void SlidePrompt(const std::string& text, bool in) {
  static const int16_t kInEdge[] = {15, 11, 3, 9, 1};
  static const int16_t kOutEdge[] = {1, 9, 3, 11, 15, 0};
  // Going in, a character is drawn in 15, 11, 3, 9 and finally 1 as k moves left past it.
  for (int16_t k = int16_t(text.size()) - 4; k >= 1; --k) {
    if (in)
      for (int16_t j = 4; j >= 0; --j) PrintCharOf(text, k + j, kInEdge[j]);
    else
      for (int16_t j = 0; j <= 5; ++j) PrintCharOf(text, k + j, kOutEdge[j]);
    WaitRetraces(12);
  }
}

void ChangeFileMask() {
  savedName = CurrentEntryName();
  restoreCursor = 1;
  listState = -1;
  SlidePrompt(kMaskPrompt, true);
  settings.fileMaskSetting.clear();
  OpenMaskField();
  settings.fileMaskSetting = "*." + LineEdit(22, 59, kMostMaskCharacters, "");
  // Blank input and Esc both arrive as "*.", so either selects the default mask, not the previous
  // one.
  if (settings.fileMaskSetting == "*.") settings.fileMaskSetting = kDefaultMask;
  listRow = 1;
  listTop = 0;
  CloseMaskField();
  ClosePrompt(kMaskPrompt);
  ListWipe();
}

void TagByMask() {
  SlidePrompt(kTagPrompt, true);
  OpenMaskField();
  std::string typed = Upper(LineEdit(22, 59, kMostMaskCharacters, ""));
  if (typed.empty()) typed = "*";
  CloseMaskField();
  ClosePrompt(kTagPrompt);
  for (int16_t i = 1; i <= fileList.fileCount; ++i) {
    const std::string& name = fileList.fileListArray[i];
    if (name.find('\\') != std::string::npos) continue;
    // A substring test, case-sensitive: "GI" tags PIC.GIF too.
    if (typed == "*" || name.find("." + typed) != std::string::npos) fileList.fileTags[i] = "1";
  }
}

// Entries count from 1, hence the extra slot.
void UntagAll() { fileList.fileTags.assign(fileList.fileCount + 1, ""); }
