#pragma once
// Cells as the bytes a terminal draws them from: cursor moves, colour escapes (24-bit, or the
// nearest of the 256-colour palette where the terminal has no more) and UTF-8 glyphs.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display/tty/detail/cell_grid.h"

namespace tty {

enum class ColourDepth { TrueColour, Palette256 };

// From the environment: 24-bit where COLORTERM says so (or TERM names a direct-colour entry).
ColourDepth ChooseDepth(std::string_view colorterm, std::string_view term);

// The colour of the xterm 256-colour palette (its cube and grey ramp, 16..255) nearest to this one.
uint8_t Nearest256(uint32_t colour);

// Appends the escape that puts the terminal's cursor on a cell (0-based).
void AppendCursorMove(int row, int column, std::string& out);

// Appends what turns the terminal's cells from `shown` into `wanted`, and makes `shown` the new
// picture: only the cells that differ and their four neighbours, or everything after a clear
// when the sizes differ.
void WriteChanges(Grid& shown, const Grid& wanted, ColourDepth depth, std::string& out);

// Appends the grid as lines of text that stay in the terminal's scroll-back: colours reset at
// every line end.
void WriteLines(const Grid& grid, ColourDepth depth, std::string& out);

}  // namespace tty
