#pragma once
// The host's physical keys as the keys of a US PC keyboard (scan code set 1).
#include <SDL2/SDL_scancode.h>

#include <cstdint>
#include <optional>

namespace sdl {

struct PcKey {
  uint8_t scan = 0;
  // One of the keys the enhanced keyboard added beside the keypad (grey arrows, Home, Ins, ...,
  // keypad Enter and slash, the right Ctrl and Alt): Num Lock and Shift do not change them.
  bool grey = false;
};

std::optional<PcKey> PcKeyFor(SDL_Scancode code);

}  // namespace sdl
