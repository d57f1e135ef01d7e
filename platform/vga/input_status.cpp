#include "platform/vga/input_status.h"

#include "platform/machine/io.h"
#include "platform/time/clock.h"
#include "platform/vga/attribute_controller.h"
#include "platform/vga/scan_position.h"

namespace vga::input_status {
namespace {

int lastRead = -1;

// A poll that would see the same value again waits for the next change first: polling loops
// then move on at once in virtual time and do not spin in real time.
uint8_t Read() {
  attribute_controller::ResetFlipFlop();
  timing::Micros now = timing::Now();
  uint8_t status = scan_position::StatusAt(now);
  if (status == lastRead) {
    timing::SleepUntil(scan_position::NextStatusChange(now));
    status = scan_position::StatusAt(timing::Now());
  }
  lastRead = status;
  return status;
}

}  // namespace

void Reset() { lastRead = -1; }

void ClaimPorts(uint16_t port) {
  io::Claim(port, port, [](uint16_t) { return Read(); }, nullptr);
}

}  // namespace vga::input_status
