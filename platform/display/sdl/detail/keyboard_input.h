#pragma once
// Host key and text events as the keystrokes a PC's BIOS puts in its buffer: the US keyboard's
// scan codes and ASCII values, the character the host's layout typed where code page 437 has it,
// and the BIOS's own key repeat (the host's repeat is ignored, so a held key runs at PC speed).
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/bios/keyboard.h"

namespace sdl {

// The AT keyboard's typematic defaults: a key held half a second repeats 10.9 times a second.
constexpr double kTypematicDelayMs = 500;
constexpr double kTypematicPeriodMs = 1000 / 10.9;

// Fed the events of one pump in order, with their host times in milliseconds, then EndOfEvents.
class KeyboardInput {
 public:
  void KeyDown(SDL_Scancode code, uint16_t modifiers, bool hostRepeat, uint32_t ms);
  void KeyUp(SDL_Scancode code, uint32_t ms);
  void Text(std::string_view utf8, uint32_t ms);
  // The wheel turned by `notches` (positive: away from the user), as Up or Down keys.
  void Wheel(int notches, uint32_t ms);
  void EndOfEvents(uint32_t ms);
  void FocusLost();

 private:
  struct Pending {
    SDL_Scancode code;
    bios::Key key;
    uint32_t ms;
    bool textReplaces;  // no Ctrl or Alt: the text event that follows is the character typed
  };
  struct Held {
    SDL_Scancode code;
    bios::Key key;
    double nextMs;
  };
  void Commit(const Pending& pending, std::optional<bios::Key> typed);
  void FinishPending();
  void RepeatUntil(uint32_t ms);
  void TypeCharacter(char32_t character);

  std::optional<Pending> pending_;
  std::optional<Held> held_;
  bool swallowText_ = false;  // text belonging to a key event that has been dealt with
  bool textSeen_ = false;     // the host delivers text events at all
};

}  // namespace sdl
