#pragma once
// F1: the help window over the lower half of the menu, with the machine figures at its end.
#include <cstdint>
#include <string>

extern std::string helpLines[101];  // 1..70 used, 78 characters each
extern int16_t helpTop;              // lines helpTop + 1 .. helpTop + 8 are shown

void ShowHelp();
