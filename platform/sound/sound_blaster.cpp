/*
 * Answers a driver's reset handshake and nothing more. Write watches the reset port and raises
 * readyWaiting, which Read reports at the status port and clears when the data port is read.
 */
#include "platform/sound/sound_blaster.h"

#include <cstdint>

#include "platform/machine/io.h"

namespace sound {
namespace {

constexpr uint16_t kReset = kSoundBlasterBase + 0x6, kReadData = kSoundBlasterBase + 0xA,
                   kDataAvailable = kSoundBlasterBase + 0xE;
constexpr uint8_t kReady = 0xAA;

struct Dsp {
  bool resetHigh = false;
  bool readyWaiting = false;  // the byte a reset leaves for the driver
};
Dsp dsp;

void Write(void*, uint16_t port, uint8_t value) {
  if (port != kReset) return;
  // Only bit 0 going from 1 to 0 completes a reset; a 0 without an earlier 1 leaves nothing to
  // read.
  if (dsp.resetHigh && (value & 1) == 0) dsp.readyWaiting = true;
  dsp.resetHigh = value & 1;
}

uint8_t Read(void*, uint16_t port) {
  if (port == kDataAvailable) return dsp.readyWaiting ? 0xFF : 0x7F;
  if (port == kReadData) {
    uint8_t value = dsp.readyWaiting ? kReady : 0xFF;
    dsp.readyWaiting = false;
    return value;
  }
  return 0xFF;
}

}  // namespace

void ResetSoundBlaster(bool present) {
  dsp = {};
  if (present) io::Claim(kReset, kDataAvailable, {.read = Read, .write = Write});
}

}  // namespace sound
