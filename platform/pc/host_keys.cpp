#include "platform/pc/host_keys.h"

#include <deque>

#include "platform/machine/cpu.h"

namespace host {
namespace {

// The keystrokes a keyboard keeps while the interrupt that takes them is off.
constexpr size_t kKeyboardHolds = 16;

struct WaitingKey {
  bios::Key key;
  bool typed;  // waits for an empty buffer
};
std::deque<WaitingKey> waiting;

}  // namespace

void PressKey(bios::Key key) {
  if (!cpu::InterruptsEnabled() && waiting.size() >= kKeyboardHolds) return;
  waiting.push_back({key, false});
  HandOnKeys();
}

void TypeKey(bios::Key key) {
  waiting.push_back({key, true});
  HandOnKeys();
}

size_t KeysWaiting() { return waiting.size(); }

void HandOnKeys() {
  if (waiting.empty() || !cpu::InterruptsEnabled()) return;
  while (!waiting.empty() && (!waiting.front().typed || bios::BufferEmpty())) {
    bios::PushKey(waiting.front().key);
    waiting.pop_front();
  }
}

void DropKeys() { waiting.clear(); }

}  // namespace host
