#pragma once
// The program's random numbers: a 32-bit generator from seed 0, never reseeded.
#include <cstdint>

extern uint32_t randomSeed;

// seed = seed * 134775813 + 1 (mod 2^32), then (seed * n) >> 32: 0..n - 1.
uint16_t RandomDraw(uint16_t n);
