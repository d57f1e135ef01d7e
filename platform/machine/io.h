#pragma once
// The I/O port bus. Each unit of the PC claims its ports; unclaimed ports read FFh.
#include <array>
#include <cstddef>
#include <cstdint>

namespace io {

// A unit answers its ports through plain functions over its own state (`unit`). Either may be null.
struct Handlers {
  uint8_t (*read)(void* unit, uint16_t port) = nullptr;
  void (*write)(void* unit, uint16_t port, uint8_t value) = nullptr;
  void* unit = nullptr;
};
void Claim(uint16_t first, uint16_t last, Handlers handlers);
void Reset();  // forgets every claim (machine::Reset claims anew)

// The claims and which one owns each port (0: none, whose handlers are null). Ports are hit on
// every printed character, so In and Out are inline: a table look-up and one call.
namespace bus {
constexpr size_t kMaxClaims = 256;
extern std::array<Handlers, kMaxClaims> claims;
extern std::array<uint8_t, 0x10000> owner;
}  // namespace bus

inline uint8_t In(uint16_t port) {
  const Handlers& h = bus::claims[bus::owner[port]];
  return h.read ? h.read(h.unit, port) : 0xFF;
}

inline void Out(uint16_t port, uint8_t value) {
  const Handlers& h = bus::claims[bus::owner[port]];
  if (h.write) h.write(h.unit, port, value);
}

// OUT DX, AX: low byte to the port, high byte to the next one (index/data pairs).
inline void OutWord(uint16_t port, uint16_t value) {
  Out(port, uint8_t(value));
  Out(uint16_t(port + 1), uint8_t(value >> 8));
}

}  // namespace io
