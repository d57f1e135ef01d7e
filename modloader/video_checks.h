#pragma once
// The video mode through the BIOS, and the check that the machine has a VGA.
#include <cstdint>

void SetVideoMode(uint8_t mode);
// Leaves the screen in mode 13h; without a VGA ends the program with status 1 after
// "VGA REQUIRED" in text mode and the music stopped.
void CheckVga();
