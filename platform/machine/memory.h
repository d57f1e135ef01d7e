#pragma once
// Conventional memory, the first megabyte, addressed segment:offset as a real-mode program does.
// Plain RAM (text pages, the BIOS data area, the mode 13h frame) can be reached through a pointer;
// the A000 window goes through Peek/Poke, because the VGA may route it to the font plane.
#include <cstddef>
#include <cstdint>

namespace mem {

constexpr uint32_t kSize = 0x100000;

constexpr uint32_t Linear(uint16_t seg, uint16_t off) { return (uint32_t(seg) << 4) + off; }

uint8_t Peek(uint16_t seg, uint16_t off);
void Poke(uint16_t seg, uint16_t off, uint8_t value);
uint16_t PeekWord(uint16_t seg, uint16_t off);
void PokeWord(uint16_t seg, uint16_t off, uint16_t value);

// Block moves with the same routing as Peek and Poke.
void CopyOut(void* dst, uint16_t seg, uint16_t off, size_t n);
void CopyIn(uint16_t seg, uint16_t off, const void* src, size_t n);

namespace detail {
extern uint8_t ram[kSize];
}

// Direct access to plain RAM at a linear address; the caller keeps within kSize. Inline: the
// BIOS reads its data area through it on every call.
inline uint8_t* Ram(uint32_t linear = 0) { return detail::ram + linear; }

// The A000 window belongs to the video card, which may route it elsewhere (to the font plane).
struct WindowRoute {
  bool (*routed)();
  uint8_t (*read)(uint16_t offset);
  void (*write)(uint16_t offset, uint8_t value);
};
void RouteWindow(const WindowRoute* route);  // nullptr: plain RAM

// Clears the megabyte (pc::Reset).
void Reset();

}  // namespace mem
