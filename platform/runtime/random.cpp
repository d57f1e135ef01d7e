#include "platform/runtime/random.h"

#include <cstdint>

namespace runtime {
namespace {

// The BASIC run time's linear congruential generator on a 24-bit state.
constexpr uint32_t kStartState = 0x50000;
constexpr uint32_t kMultiplier = 0xFD43FD;
constexpr uint32_t kIncrement = 0xC39EC3;
constexpr uint32_t kStateMask = 0xFFFFFF;

uint32_t state = kStartState;

}  // namespace

float Rnd() {
  state = (state * kMultiplier + kIncrement) & kStateMask;
  return float(state) / float(kStateMask + 1);
}

void ResetRandom() { state = kStartState; }

}  // namespace runtime
