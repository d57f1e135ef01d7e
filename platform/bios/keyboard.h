#pragma once
// INT 16h and the keyboard buffer behind it: keystrokes as (scan code, ASCII) pairs;
// an extended key (arrows, F-keys, ...) has ASCII 0.
#include <cstdint>
#include <optional>

namespace bios {

struct Key {
  uint8_t scan = 0;
  uint8_t ascii = 0;
  bool operator==(const Key&) const = default;
};

// 01h: the next key without taking it; empty when none waits. An empty poll lets the machine idle.
std::optional<Key> PeekKey();
// 00h: takes the next key, waiting for one.
Key ReadKey();

// The keyboard side: backends put keystrokes in. A full buffer (15 keys) drops the new key.
// While interrupts are off (cpu.h) the keyboard holds its keystrokes; they reach the buffer,
// in order, once interrupts are on again.
void PushKey(Key key);
void ResetKeyboard();

}  // namespace bios
