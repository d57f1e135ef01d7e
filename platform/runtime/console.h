#pragma once
// The run time's screen statements for programs: LOCATE, COLOR and PRINT in text and graphics
// modes, written through the BIOS (in graphics modes the BIOS draws the glyphs).
#include <cstdint>
#include <string_view>

namespace runtime {

void Locate(int row, int col);                   // 1-based
void Color(uint8_t foreground, uint8_t background = 0);
void Print(std::string_view text);               // "\n" ends a line; no line end is added

}  // namespace runtime
