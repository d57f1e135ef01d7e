#include "platform/mod/output_devices.h"

#include <cmath>

#include "platform/bios/data_area.h"
#include "platform/machine/io.h"
#include "platform/machine/memory.h"
#include "platform/mod/mod.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_blaster.h"

namespace mod_kit {
namespace {

constexpr double kPitClock = 1193180.0;
constexpr double kDacLevel = 8000;      // full scale of an 8-bit converter in the mix
constexpr double kSpeakerLevel = 6000;  // as loud as the speaker's own tones
// The small speaker cone passes little below a few hundred hertz; the Sound Blaster's output
// filter cuts what lies above its half rate.
constexpr double kSpeakerLowCut = 250;
constexpr double kBlasterHighCut = 4000;

double OnePole(double cutoff) { return 1 - std::exp(-2 * M_PI * cutoff / sound::kMixRate); }
const double kSpeakerPole = OnePole(kSpeakerLowCut);
const double kBlasterPole = OnePole(kBlasterHighCut);

bool BlasterAnswers() {
  io::Out(sound::kSoundBlasterBase + 0x6, 1);
  io::Out(sound::kSoundBlasterBase + 0x6, 0);
  for (int tries = 0; tries < 100; ++tries)
    if (io::In(sound::kSoundBlasterBase + 0xE) & 0x80) return io::In(sound::kSoundBlasterBase + 0xA) == 0xAA;
  return false;
}

uint16_t ParallelPort(int index) {
  return mem::PeekWord(bda::kSegment, uint16_t(bda::kParallelPorts + 2 * index));
}

}  // namespace

std::vector<OutputDevice> FindDevices() {
  std::vector<OutputDevice> devices{{kModSpeaker, "PC speaker"}};
  for (int i = 0; i < 3; ++i)
    if (ParallelPort(i) != 0)
      devices.push_back({uint8_t(kModDacLpt1 + i), "D/A converter on LPT" + std::to_string(i + 1) + ", mono"});
  if (ParallelPort(0) != 0 && ParallelPort(1) != 0)
    devices.push_back({kModStereoDac, "D/A converters on LPT1 and LPT2, stereo"});
  if (BlasterAnswers()) devices.push_back({kModSoundBlaster, "Sound Blaster at 220h"});
  devices.push_back({kModNoSound, "No sound"});
  return devices;
}

DeviceOutput::DeviceOutput(uint8_t device, int rate)
    : device_(device), step_(double(rate) / sound::kMixRate), speakerLevels_(int(kPitClock / rate)) {}

bool DeviceOutput::Stereo() const { return device_ == kModStereoDac; }

void DeviceOutput::Take(uint8_t left, uint8_t right) {
  left_ = (left - 128) / 128.0;
  right_ = (right - 128) / 128.0;
  if (device_ == kModSpeaker) {
    // The speaker's pulse width has only as many steps as timer counts fit in a sample.
    double steps = speakerLevels_ - 1;
    left_ = right_ = std::round((left_ + 1) / 2 * steps) / steps * 2 - 1;
  }
}

void DeviceOutput::Emit(int16_t* frame) {
  double left = left_, right = right_, level = kDacLevel;
  if (device_ == kModSpeaker) {
    filtered_ += (left_ - filtered_) * kSpeakerPole;
    left = right = left_ - filtered_;
    level = kSpeakerLevel;
  } else if (device_ == kModSoundBlaster) {
    filtered_ += (left_ - filtered_) * kBlasterPole;
    left = right = filtered_;
  } else if (!Stereo()) {
    right = left;
  }
  frame[0] = int16_t(std::lround(left * level));
  frame[1] = int16_t(std::lround(right * level));
}

}  // namespace mod_kit
