#pragma once
// The prompt that pauses the text modes' view: while a file is drawn, and at its end.
#include <cstdint>

void PausePrompt(int16_t row);
