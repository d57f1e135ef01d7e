#include "viewer/browser/file_list.h"

#include <cstring>

#include "platform/dos/dos.h"
#include "platform/pc/title.h"
#include "platform/runtime/text_file.h"
#include "viewer/browser/browser.h"
#include "viewer/core/direct_video.h"
#include "viewer/state/settings.h"

FileList fileList;

namespace {

constexpr int16_t kListCapacity = 1024;
constexpr int16_t kDescriptionLineCount = 100;
// Only the name, the colour code and what the list can show are ever used: a description on the
// list's first row may run from its column 20 to the last cell of the page.
constexpr size_t kDescriptionTextColumn = 21;
// Equals the 461 cells that DrawListRow allows on row 20: five full rows below it and 61 cells of
// its own.
constexpr size_t kMostDescriptionCells = 6 * 80 - 19;
// 20 leading bytes plus 461 of text make 481 bytes per line.
constexpr size_t kDescriptionLineKept = kDescriptionTextColumn - 1 + kMostDescriptionCells;

uint16_t searchAttribute = 0;
int16_t scanPass = 0;
dos::FindData findData;
// Entries a scan found no room for: the list cannot show them, the title tells how many there are.
int32_t entriesLeftOut = 0;

struct ClassLabel {
  const char* extension;
  const char* description;
};
// The first character is a colour code, as in the description file.
const ClassLabel kClassLabels[] = {
    {"ANS", "9  ANSi Grafix"}, {"GIF", "9  HighRez Grafic"}, {"AVT", "9  Avatar Grafix"},
    {"BRV", "9  BRiSEN"},      {"TXT", "9  Textual File"},   {"LIT", "9  Literary File"},
};

std::string LastThree(const std::string& name) { return name.size() < 3 ? name : name.substr(name.size() - 3); }

// A line's first bytes are kept and the rest is read to the line's end, but a line that goes on
// past this many bytes (NULs count) ends the reading: the file is no description file.
constexpr size_t kMostBytesReadForALine = 65536;

void ReadDescriptionFile() {
  // Describe reads all 100 places, so they must exist even if the file cannot be opened.
  fileList.descriptionLines.assign(kDescriptionLineCount + 1, "");
  runtime::InputFile file;
  if (!file.Open(startDir + "\\bri-view.dsc")) return;
  for (int16_t line = 1; line <= kDescriptionLineCount && !file.Eof(); ++line) {
    std::string& kept = fileList.descriptionLines[line];
    std::string part;
    bool ended = false;
    for (size_t read = 0; !ended; read += kDescriptionLineKept) {
      if (read >= kMostBytesReadForALine) return;
      ended = file.ReadLinePart(part, kDescriptionLineKept);
      // Once 481 bytes are kept, 481 - 481 = 0 and further parts of the line add nothing.
      kept += part.substr(0, kDescriptionLineKept - kept.size());
    }
  }
}

// Finds the text for entry t in the description lines, or falls back on a label for its kind. A
// matching line replaces a label set earlier in the loop, and the last matching line wins.
void Describe(int16_t t) {
  const std::string& name = fileList.fileListArray[t];
  // Padding to 12 characters makes the whole name count, so A.TX does not match a line for A.TXT.
  std::string key = (name + std::string(12, ' ')).substr(0, 12);
  std::string& description = fileList.fileDescriptions[t];
  for (int16_t u = 1; u <= kDescriptionLineCount; ++u) {
    const std::string& line = fileList.descriptionLines[u];
    if (line.size() >= 12 && line.compare(0, 12, key) == 0)
      description = line.size() >= 20 ? line.substr(19) : "";
    if (!description.empty()) continue;
    if (name.back() == '\\') description = "9 <Directory>";
    for (const ClassLabel& label : kClassLabels)
      if (LastThree(name) == label.extension) description = label.description;
  }
}

}  // namespace

int16_t DescriptionColour(const std::string& code) {
  if (code.empty()) return 0;
  char c = code[0];
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 64;
  return 0;
}

void ScanDirectory(int16_t& count, const std::string& mask) {
  dos::SetDta(&findData);
  for (bool first = true;; first = false) {
    std::memset(findData.name, ' ', sizeof findData.name);
    uint16_t result = first ? dos::FindFirst(mask.c_str(), searchAttribute) : dos::FindNext();
    if (result != 0) return;
    std::string name(findData.name, strnlen(findData.name, sizeof findData.name));
    name.erase(name.find_last_not_of(' ') + 1);
    bool directory = findData.attribute & dos::kDirectory;
    bool keep = directory ? scanPass == 0
                          : scanPass == 1 && (IsArtExtension(LastThree(name)) || settings.fileMaskSetting != kDefaultMask);
    if (!keep) continue;
    if (count == kListCapacity) {
      ++entriesLeftOut;
      continue;
    }
    ++count;
    fileList.fileListArray[count] = directory ? name + '\\' : name;
  }
}

void ReadDirectory() {
  VidPrintAt("Reading Dir & Sorting Files...  ", 17, 26, 0x70, 0, 1);
  ReadDescriptionFile();
  fileList.fileListArray.assign(kListCapacity + 1, "");

  int16_t count = 0;
  entriesLeftOut = 0;
  searchAttribute = 0x18;
  scanPass = 0;
  ScanDirectory(count, "*.*");
  searchAttribute = 0x27;
  scanPass = 1;
  ScanDirectory(count, settings.fileMaskSetting == kDefaultMask ? "*.*" : settings.fileMaskSetting);

  fileList.fileCount = count;
  fileList.fileDescriptions.assign(fileList.fileCount + 1, "");
  fileList.fileTags.assign(fileList.fileCount + 1, "");
  for (int16_t t = 1; t <= fileList.fileCount; ++t) {
    fileList.fileTags[t] = "0";
    Describe(t);
  }
  int dots = 0;
  for (int16_t t = 1; t <= fileList.fileCount; ++t)
    dots += fileList.fileListArray[t] == ".\\" || fileList.fileListArray[t] == "..\\";
  pc::TitleListCut(fileList.fileCount - dots, fileList.fileCount + entriesLeftOut - dots);
}
