#pragma once
// Checks a built-in screen against its fixed shape: size, pieces and seams, the sequences it may
// use, and (by drawing it on a model of the interpreter's window) the regions it must leave or fill.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/artwork/canvas.h"
#include "tools/artwork/screen_format.h"

namespace artwork {

struct SimulatedCell {
  uint8_t ch = 0;
  uint8_t attr = 0;
  bool written = false;  // by a character of the screen (a clear does not count)
};

struct Simulation {
  std::array<std::array<SimulatedCell, kColumns>, kRows> cells{};
  const SimulatedCell& At(int row, int col) const { return cells[row - 1][col - 1]; }
  // The characters of one row from col on, count of them.
  std::string Text(int row, int col, int count) const;
};

// Draws the joined string as the interpreter would on a page the screen clears or, for a screen
// drawn over the shown page, on blanks; every rule the string breaks goes into problems.
Simulation Simulate(std::string_view joined, const ScreenFormat& format, Problems& problems);

// Every rule of the format, the regions included. Empty when the screen is sound.
Problems CheckScreen(const std::vector<std::string>& pieces, const ScreenFormat& format);

}  // namespace artwork
