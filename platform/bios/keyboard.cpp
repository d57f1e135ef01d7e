#include "platform/bios/keyboard.h"

#include <algorithm>
#include <array>
#include <deque>

#include "platform/machine/cpu.h"
#include "platform/machine/upcalls.h"
#include "platform/time/clock.h"

namespace bios {
namespace {

// The BIOS ring at 0040:001E holds 16 words, one of which stays free to tell full from empty.
constexpr size_t kCapacity = 15;
// Keystrokes the keyboard keeps while interrupts are off, until the BIOS's handler can take them.
constexpr size_t kKeyboardHolds = 16;

struct KeyBuffer {
  std::array<Key, kCapacity> keys{};
  size_t head = 0, count = 0;
  std::deque<Key> held;
};
KeyBuffer buffer;

void Store(Key key) {
  if (buffer.count == kCapacity) return;
  buffer.keys[(buffer.head + buffer.count) % kCapacity] = key;
  ++buffer.count;
}

// The keyboard interrupt: runs only while interrupts are on.
void ServeHeldKeys() {
  if (!cpu::InterruptsEnabled()) return;
  for (; !buffer.held.empty(); buffer.held.pop_front()) Store(buffer.held.front());
}

// Serves the host and, when the buffer is still empty, tells the display so (a script hands out
// its next key there, or ends the run).
bool KeyWaiting() {
  machine::Up().service();
  ServeHeldKeys();
  if (buffer.count > 0) return true;
  machine::Up().inputStarved();
  return buffer.count > 0;
}

}  // namespace

std::optional<Key> PeekKey() {
  if (KeyWaiting()) return buffer.keys[buffer.head];
  timing::IdlePoll();
  return std::nullopt;
}

Key ReadKey() {
  for (;;) {
    if (KeyWaiting()) {
      Key key = buffer.keys[buffer.head];
      buffer.head = (buffer.head + 1) % kCapacity;
      --buffer.count;
      return key;
    }
    if (!machine::Up().inputAttached()) machine::Up().endProgram(0);  // no keyboard: nothing will ever come
    if (!timing::IsVirtual()) {
      timing::IdlePoll();
      continue;
    }
    auto next = machine::Up().nextEventTime();
    if (!next) machine::Up().endProgram(0);
    timing::SleepUntil(std::max(*next, timing::Now() + 1));
  }
}

void PushKey(Key key) {
  if (!cpu::InterruptsEnabled()) {
    if (buffer.held.size() < kKeyboardHolds) buffer.held.push_back(key);
    return;
  }
  ServeHeldKeys();
  Store(key);
}

void ResetKeyboard() { buffer = KeyBuffer{}; }

}  // namespace bios
