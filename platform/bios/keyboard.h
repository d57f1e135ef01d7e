#pragma once
// INT 16h and the keyboard buffer behind it: keystrokes as (scan code, ASCII) pairs;
// an extended key (arrows, F-keys, ...) has ASCII 0.
#include <cstddef>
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

// The keystrokes the buffer holds at most.
constexpr size_t kBufferKeys = 15;

// The keyboard interrupt's side: a keystroke into the buffer; a full buffer drops it.
// The host's keys come through the keyboard (pc/host_keys.h), which holds them while interrupts
// are off.
void PushKey(Key key);
// Whether no keystroke waits in the buffer (as it stands: the host is not served).
bool BufferEmpty();
void ResetKeyboard();

}  // namespace bios
