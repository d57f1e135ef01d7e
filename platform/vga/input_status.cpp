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

// A poll that would find the register unchanged since the previous read waits for its next
// change first: polling loops then move on at once in virtual time and do not spin in real time.
uint8_t Read() {
  attribute_controller::ResetFlipFlop();
  timing::Micros now = timing::Now();
  if (last.valid) {
    timing::Micros change = scan_position::NextStatusChange(last.at);
    if (change > now) {
      timing::SleepUntil(change);
      now = timing::Now();
    }
  }
  last = {true, now};
  return scan_position::StatusAt(now);
}

}  // namespace

void Reset() { last = {}; }

// Where a loop would read again and again, each read finding the next change, the machine goes
// straight to the first change that shows the bits: a real-time wait then sleeps instead of
// spinning through the scan lines.
uint8_t ReadUntil(uint8_t mask, uint8_t want) {
  uint8_t status = Read();
  if ((status & mask) == want) return status;
  timing::Micros at = last.at;
  for (int guard = 0; guard < kMaxEdgesSearched; ++guard) {
    at = scan_position::NextStatusChange(at);
    if ((scan_position::StatusAt(at) & mask) == want) break;
  }
  timing::SleepUntil(at);
  return Read();
}

void ClaimPorts(uint16_t port) {
  io::Claim(port, port, {.read = [](void*, uint16_t) { return Read(); }});
}

}  // namespace vga::input_status
