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

// Registers behind an index port and the data port after it, kept by their unit as plain bytes
// that the bus reads and writes in place: the CRTC's cursor registers are written with every
// printed character. A write to the index port selects a register, the data port reaches it
// (FFh, and writes ignored, for an index past the last register).
struct IndexedRegisterFile {
  uint8_t* index = nullptr;
  uint8_t indexMask = 0xFF;  // index bits the unit decodes
  uint8_t* values = nullptr;
  size_t count = 0;
};
// The index port is an even one, as on the PC's cards, so that a port's low bit tells the two apart.
void ClaimIndexed(uint16_t indexPort, IndexedRegisterFile registers);

void Reset();  // forgets every claim (pc::Reset claims anew)

// The claims and which one owns each port (0: none, which answers nothing). Ports are hit on every
// printed character, so In and Out are inline: a table look-up, then the registers in place or one call.
namespace bus {
struct Claimed {
  Handlers handlers;
  IndexedRegisterFile indexed;  // in use when its index is set
};
constexpr size_t kMaxClaims = 256;
extern std::array<Claimed, kMaxClaims> claims;
extern std::array<uint8_t, 0x10000> owner;

inline const Claimed& Owner(uint16_t port) { return claims[owner[port]]; }
inline bool IsDataPort(uint16_t port) { return port & 1; }
}  // namespace bus

inline uint8_t In(uint16_t port) {
  const bus::Claimed& c = bus::Owner(port);
  if (const IndexedRegisterFile& r = c.indexed; r.index) {
    if (!bus::IsDataPort(port)) return *r.index;
    return *r.index < r.count ? r.values[*r.index] : 0xFF;
  }
  return c.handlers.read ? c.handlers.read(c.handlers.unit, port) : 0xFF;
}

inline void Out(uint16_t port, uint8_t value) {
  const bus::Claimed& c = bus::Owner(port);
  if (const IndexedRegisterFile& r = c.indexed; r.index) {
    if (!bus::IsDataPort(port)) {
      *r.index = value & r.indexMask;
    } else if (*r.index < r.count) {
      r.values[*r.index] = value;
    }
    return;
  }
  if (c.handlers.write) c.handlers.write(c.handlers.unit, port, value);
}

// OUT DX, AX: low byte to the port, high byte to the next one (index/data pairs).
inline void OutWord(uint16_t port, uint16_t value) {
  Out(port, uint8_t(value));
  Out(uint16_t(port + 1), uint8_t(value >> 8));
}

// REP OUTSW: OUT DX, AX with each of the words in turn, as a register table is loaded. At an
// index port each selects a register and writes it, the port looked up once.
inline void OutWords(uint16_t port, const uint16_t* words, size_t count) {
  const IndexedRegisterFile& r = bus::Owner(port).indexed;
  if (!r.index || bus::IsDataPort(port)) {
    for (size_t i = 0; i < count; ++i) OutWord(port, words[i]);
    return;
  }
  // Locals, which the writes cannot reach.
  uint8_t* selected = r.index;
  uint8_t* values = r.values;
  uint8_t mask = r.indexMask;
  size_t registers = r.count;
  for (size_t i = 0; i < count; ++i) {
    uint8_t index = uint8_t(words[i]) & mask;
    *selected = index;
    if (index < registers) values[index] = uint8_t(words[i] >> 8);
  }
}

}  // namespace io
