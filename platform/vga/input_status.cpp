#include "platform/vga/input_status.h"

#include "platform/machine/io.h"
#include "platform/time/clock.h"
#include "platform/vga/attribute_controller.h"
#include "platform/vga/scan_position.h"

namespace vga::input_status {
namespace {

// Two frames of line edges: any reachable status shows within them.
constexpr int kMaxEdgesSearched = 4 * 449;

struct LastRead {
  bool valid = false;
  timing::Micros at = 0;
};
LastRead last;

// The register as a read at `when` finds it.
uint8_t ReadAt(timing::Micros when) {
  attribute_controller::ResetFlipFlop();
  last = {true, when};
  return scan_position::StatusAt(when);
}

// A poll that would find the register unchanged since the previous read waits for its next
// change first: polling loops then move on at once in virtual time and do not spin in real time.
// A read that waited for a change finds the register as it was at the change: a host that wakes
// a little late must not miss a retrace (64 us long).
uint8_t Read() {
  timing::Micros now = timing::Now();
  if (last.valid) {
    timing::Micros change = scan_position::NextStatusChange(last.at);
    if (change > now) {
      timing::SleepUntil(change);
      return ReadAt(change);
    }
  }
  return ReadAt(now);
}

}  // namespace

void Reset() { last = {}; }

// Where a loop would read again and again, each read finding the next change, the machine goes
// straight to the first change that shows the bits: a real-time wait then sleeps instead of
// spinning through the scan lines.
uint8_t ReadUntil(uint8_t mask, uint8_t want) {
  uint8_t status = Read();
  if ((status & mask) == want) return status;
  timing::Micros at = scan_position::NextChangeShowing(last.at, mask, want, kMaxEdgesSearched);
  timing::SleepUntil(at);
  return ReadAt(at);
}

void ClaimPorts(uint16_t port) {
  io::Claim(port, port, {.read = [](void*, uint16_t) { return Read(); }});
}

}  // namespace vga::input_status
