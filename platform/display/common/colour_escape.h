#pragma once
// The fields of a select-graphic-rendition escape that set a 24-bit colour, as the terminal
// backend draws with them and brisen-render's text files hold them.
#include <cstdint>
#include <string>

namespace display {

enum class ColourLayer { Foreground = 38, Background = 48 };

// Appends ";38;2;R;G;B" or ";48;2;R;G;B" for a colour held as Frame holds it: red, green, blue,
// alpha bytes in memory order.
void AppendTrueColour(ColourLayer layer, uint32_t colour, std::string& out);

}  // namespace display
