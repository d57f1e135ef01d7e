/*
 * Advances a shared 32-bit seed and scales it to the range asked for.
 */
#include "modloader/random_draw.h"

uint32_t randomSeed = 0;

uint16_t RandomDraw(uint16_t n) {
  randomSeed = randomSeed * 0x08088405u + 1;
  return uint16_t((uint64_t(randomSeed) * n) >> 32);
}
