#include "platform/bios/keyboard.h"

#include <algorithm>
#include <array>

#include "platform/machine/upcalls.h"
#include "platform/time/clock.h"

namespace bios {
namespace {

// The BIOS ring at 0040:001E holds 16 words, one of which stays free to tell full from empty.

struct KeyBuffer {
  std::array<Key, kBufferKeys> keys{};
  size_t head = 0, count = 0;
};
KeyBuffer buffer;

// Serves the host (whose keys come in then) and, when the buffer is still empty, tells the
// display so (a script that is used up ends the run there).
bool KeyWaiting() {
  machine::Up().service();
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
      buffer.head = (buffer.head + 1) % kBufferKeys;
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
  if (buffer.count == kBufferKeys) return;
  buffer.keys[(buffer.head + buffer.count) % kBufferKeys] = key;
  ++buffer.count;
}

bool BufferEmpty() { return buffer.count == 0; }

void ResetKeyboard() { buffer = KeyBuffer{}; }

}  // namespace bios
