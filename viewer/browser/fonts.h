#pragma once
// The three text-mode fonts: 1 browser (icons), 2 viewing, 3 help.
#include <cstdint>

void LoadFont(int16_t n);
