#pragma once
// Reading the text screen in tests: rows as raw code page 437 bytes, and attributes.
#include <cstdint>
#include <string>

namespace screen {

// Page -1 is the page the BIOS shows. Rows and columns are 1-based; 80 columns a row.
std::string Row(int row, int page = -1);
uint8_t Char(int row, int col, int page = -1);
uint8_t Attr(int row, int col, int page = -1);
// Every row of the screen, rows joined by '\n', control bytes shown as '.' (for failure messages).
std::string Dump(int page = -1);

}  // namespace screen
