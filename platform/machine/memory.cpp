/*
 * Each access by segment and offset comes down to Peek or Poke, one byte at a time. These hand a
 * window address to the installed route while it reports itself routed, and otherwise use the RAM
 * array. Words and blocks are built from them, so they follow the route too and wrap at the
 * segment's end.
 */
#include "platform/machine/memory.h"

#include "platform/machine/zeroed_pages.h"

namespace mem {

alignas(64) uint8_t detail::ram[kSize];

namespace {

using detail::ram;

constexpr uint32_t kWindowStart = 0xA0000;
constexpr uint32_t kWindowEnd = 0xB0000;

const WindowRoute* windowRoute = nullptr;

bool InRoutedWindow(uint32_t linear) {
  // The pointer is tested before routed() is called through it; routed() is asked again for every
  // byte.
  return linear >= kWindowStart && linear < kWindowEnd && windowRoute && windowRoute->routed();
}

}  // namespace

void RouteWindow(const WindowRoute* route) { windowRoute = route; }

uint8_t Peek(uint16_t seg, uint16_t off) {
  uint32_t a = Linear(seg, off);
  if (InRoutedWindow(a)) return windowRoute->read(uint16_t(a - kWindowStart));
  // FFFF:0010 is linear 100000h, just past the array: it reads as FFh, and Poke drops a write
  // there.
  return a < kSize ? ram[a] : 0xFF;
}

void Poke(uint16_t seg, uint16_t off, uint8_t value) {
  uint32_t a = Linear(seg, off);
  if (InRoutedWindow(a)) {
    windowRoute->write(uint16_t(a - kWindowStart), value);
  } else if (a < kSize) {
    ram[a] = value;
  }
}

// Words wrap within the segment, as a real-mode word access at offset FFFFh does.
uint16_t PeekWord(uint16_t seg, uint16_t off) {
  return uint16_t(Peek(seg, off) | Peek(seg, uint16_t(off + 1)) << 8);
}

void PokeWord(uint16_t seg, uint16_t off, uint16_t value) {
  Poke(seg, off, uint8_t(value));
  Poke(seg, uint16_t(off + 1), uint8_t(value >> 8));
}

void CopyOut(void* dst, uint16_t seg, uint16_t off, size_t n) {
  auto* d = static_cast<uint8_t*>(dst);
  for (size_t i = 0; i < n; ++i) d[i] = Peek(seg, uint16_t(off + i));
}

void CopyIn(uint16_t seg, uint16_t off, const void* src, size_t n) {
  const auto* s = static_cast<const uint8_t*>(src);
  for (size_t i = 0; i < n; ++i) Poke(seg, uint16_t(off + i), s[i]);
}

// The installed route stays; only the bytes are cleared.
void Reset() { ZeroPages(ram, kSize); }

}  // namespace mem
