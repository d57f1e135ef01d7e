#pragma once
// The music splash from start to end: credits, the multitasker line, the device choice and the
// music, the picture animated until a key, the end screen.
#include <array>
#include <cstdint>

#include "modloader/palette_fades.h"

extern PaletteBuffer workPalette;
extern PaletteBuffer picturePalette;
extern uint8_t batchCounter;

void ShowIntro();
void StartMusic();
// Batches of sweeps until a key waits after one.
void AnimatePicture();
void ShowEndScreen();

// The main program; sets the start values first.
void RunModloader();
