/*
 * Puts a reset machine into the viewer's starting state for each test, then reads back what
 * rendering left on it. The readers take the cursor from the global screen state and the cells and
 * RAM from the emulated machine, so they show the moment of the call. The corpus helpers supply
 * outside files as input, or an empty list when the environment names no folder.
 */
#include "tests/viewer/core/core_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/machine/memory.h"
#include "viewer/core/screen_state.h"
#include "viewer/start_values.h"

namespace core_test {

void CoreTest::Fresh() {
  Reset(testing_support::VirtualConfig());
  SetStartValues();
  InitVideo();
  SetWindow(-1, 1, 1, 80, 24);
  SetCursorTracking(0);
}

Position Cursor() { return {screenState.cursorCol, screenState.cursorRow}; }

std::string ReportCursor() {
  char report[16];
  std::snprintf(report, sizeof report, "\x1b[%02d;%02dR", screenState.cursorRow % 100, screenState.cursorCol % 100);
  return report;
}

std::string Cells(int row, int first, int last, int page) {
  // Columns count from 1 and both ends are included: 78 to 80 becomes substr(77, 3).
  return screen::Row(row, page).substr(size_t(first - 1), size_t(last - first + 1));
}

std::string MemoryOutsideVideo() {
  struct Range {
    uint32_t first, end;
  };
  constexpr Range kOutside[] = {{0, 0x400}, {0x500, 0xA0000}, {0xB0000, 0xB8000}, {0xC0000, mem::kSize}};
  std::string outside;
  for (const Range& range : kOutside)
    outside.append(reinterpret_cast<const char*>(mem::Ram(range.first)), range.end - range.first);
  return outside;
}

std::vector<std::string> CorpusFiles() {
  std::vector<std::string> files;
  const char* root = std::getenv("BRISEN_CORPUS");
  std::error_code error;
  if (!root || !std::filesystem::is_directory(root, error)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error))
    if (entry.is_regular_file(error)) files.push_back(entry.path().string());
  // Directory iteration has no fixed order, so sorting keeps the order of the inputs the same from
  // run to run.
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace core_test
