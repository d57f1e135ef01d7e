#pragma once
// The program's own DAC routines: a copy of the DAC taken once, faded down to black and back up
// to it, one step every two vertical retraces with interrupts off.
#include <array>
#include <cstdint>

constexpr int kDacBytes = 768;
using DacBytes = std::array<uint8_t, kDacBytes>;

// What FadeDacUp works towards, and the values last written by a fade; both zeros at start.
extern DacBytes fadeTarget;
extern DacBytes fadeWork;

// Waits for the start of the next vertical retrace.
void WaitRetrace();
// The DAC's 256 entries into both fadeTarget and fadeWork.
void ReadDac();
// 64 steps, each bringing every component one nearer to 0 (FadeDacToBlack) or to fadeTarget
// (FadeDacUp): 128 retraces.
void FadeDacToBlack();
void FadeDacUp();
