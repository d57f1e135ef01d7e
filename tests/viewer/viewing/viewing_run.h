#pragma once
// Runs viewing code on a fresh virtual-time machine with the headless display and a script,
// over a directory of art files, and reads back the screenshots the script took.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/machine_fixture.h"
#include "viewer/state/settings.h"

namespace viewing_test {

inline const std::string kMode25 = kViewModeNames[0];
inline const std::string kMode50 = kViewModeNames[1];
inline const std::string kModeVga = kViewModeNames[2];

// A text-mode shot: rows of code page 437 bytes (80 a row) and their attributes.
struct TextShot {
  std::vector<std::string> rows;  // rows[0] is screen row 1
  std::vector<std::vector<uint8_t>> attrs;
  std::string Row(int row) const { return rows.at(size_t(row - 1)); }
  uint8_t Attr(int row, int col) const { return attrs.at(size_t(row - 1)).at(size_t(col - 1)); }
};

// A graphics-mode shot as palette colours 0..15 of the 640x480x16 mode.
struct PictureShot {
  int width = 0, height = 0;
  std::vector<uint8_t> colours;
  uint8_t At(int x, int y) const { return colours.at(size_t(y) * size_t(width) + size_t(x)); }
};

// A shot's pixels as the PNG holds them: red, green, blue, alpha.
struct RgbaShot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return &rgba.at((size_t(y) * size_t(width) + size_t(x)) * 4); }
};

class ViewingRun {
 public:
  void File(const std::string& name, const std::string& content) const { art_.Write(name, content); }
  // content, then a hole up to size bytes
  void SparseFile(const std::string& name, const std::string& content, uint64_t size) const {
    art_.WriteSparse(name, content, size);
  }
  const std::string& ArtDir() const { return art_.path(); }

  // Runs program with the art directory current (unless the config names another); the script's steps play against the machine
  // clock. Returns the exit status (0 also when the script was used up at a keyboard poll).
  int Run(const std::string& script, const std::function<void()>& program,
          pc::Config config = testing_support::VirtualConfig());

  TextShot Text(const std::string& shotName) const;
  std::string ShotPath(const std::string& shotName) const { return shots_.path() + "/" + shotName + ".png"; }
  PictureShot Picture(const std::string& shotName) const;
  RgbaShot Rgba(const std::string& shotName) const;

 private:
  testing_support::TempDir art_, shots_;
};

// Inside a run: the viewer's state as start-up leaves it, the given names listed (none tagged,
// the cursor on the first), the view mode and the scroll-back store (storeRows 0: off).
void PrepareViewer(const std::vector<std::string>& names, const std::string& viewMode, int16_t storeRows = 0,
                   int16_t delayLevel = 1);

// Inside a prepared run: one listed file viewed as the batch loop hands it over (the full screen
// of the 25- or 50-line mode as the window, the output delay switched on around it). The user's
// choice is in returnToMenu.
void ViewAsTheBatchLoopDoes(const std::string& name);

// The four ways a file is viewed: the 25-line view without and with the scroll-back store, the
// 50-line view and the 640x480 overview.
struct ViewMode {
  const char* what;
  const std::string& name;
  int16_t storeRows;
};
extern const ViewMode kViewModes[4];

// Inside a run: the file listed alone and viewed in a mode as the batch loop hands it over.
void ViewIn(const ViewMode& mode, const std::string& name);

// Lines of text joined by CR LF, each ended by one.
std::string Lines(int count, const std::function<std::string(int)>& line);

}  // namespace viewing_test
