#pragma once
// The batch loop that views the tagged files, and the two flags it shares with the viewing code.
#include <cstdint>

extern int16_t delayActive;   // 1 while a file is viewed: the output delay applies only then
extern int16_t returnToMenu;  // set to 1 by the viewing code when the user asks for the file menu

void ViewBatch();
