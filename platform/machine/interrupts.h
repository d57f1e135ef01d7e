#pragma once
// Software interrupts (INT n) with the registers they pass: the services and resident programs
// that answer them install a handler per vector, and may hand a call on to the one before them.
#include <cstdint>
#include <functional>

namespace interrupts {

struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, di = 0, es = 0;
  uint8_t al() const { return uint8_t(ax); }
  uint8_t ah() const { return uint8_t(ax >> 8); }
};

using Handler = std::function<void(Registers&)>;

// INT vector: its handler answers; a vector without one returns at once (an IRET), the
// registers as they were.
void Call(uint8_t vector, Registers& regs);

// Installs handler for the vector and returns the one it replaces (empty when none), so that a
// resident program can pass the calls it does not answer on.
Handler Hook(uint8_t vector, Handler handler);

void Reset();  // no handlers (pc::Reset)

}  // namespace interrupts
