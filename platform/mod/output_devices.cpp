#include "platform/mod/output_devices.h"

#include <cmath>

#include "platform/bios/data_area.h"
#include "platform/machine/io.h"
#include "platform/machine/memory.h"
#include "platform/mod/mod.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_blaster.h"

namespace mod_kit {

enum class Filter {
  None,
  LowCut,   // passes little below the cutoff: the speaker's small cone
  HighCut,  // cuts what lies above the cutoff: the Sound Blaster's output filter, at its half rate
};

// How one device plays the samples it is given.
struct DeviceSound {
  uint8_t device;
  double level;      // full scale in the mix
  bool stereo;       // left and right apart; else the left sample sounds on both sides
  bool pulseWidths;  // a sample is a pulse of whole timer counts, as many levels as fit in it
  Filter filter;
  double cutoff;     // hertz
};

namespace {

constexpr double kPitClock = 1193180.0;
constexpr double kDacLevel = 8000;      // full scale of an 8-bit converter in the mix
constexpr double kSpeakerLevel = 6000;  // as loud as the speaker's own tones

constexpr DeviceSound kDeviceSounds[] = {
    {kModSpeaker,      kSpeakerLevel, false, true,  Filter::LowCut,  250},
    {kModDacLpt1,      kDacLevel,     false, false, Filter::None,    0},
    {kModDacLpt1 + 1,  kDacLevel,     false, false, Filter::None,    0},
    {kModDacLpt1 + 2,  kDacLevel,     false, false, Filter::None,    0},
    {kModStereoDac,    kDacLevel,     true,  false, Filter::None,    0},
    {kModSoundBlaster, kDacLevel,     false, false, Filter::HighCut, 4000},
};

const DeviceSound& SoundOf(uint8_t device) {
  for (const DeviceSound& sound : kDeviceSounds)
    if (sound.device == device) return sound;
  return kDeviceSounds[1];  // a D/A converter: the samples as they are
}

double OnePole(double cutoff) { return 1 - std::exp(-2 * M_PI * cutoff / sound::kMixRate); }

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
    : sound_(SoundOf(device)),
      step_(double(rate) / sound::kMixRate),
      pulseLevels_(int(kPitClock / rate)),
      pole_(OnePole(sound_.cutoff)) {}

bool DeviceOutput::Stereo() const { return sound_.stereo; }

void DeviceOutput::Take(int8_t left, int8_t right) {
  left_ = left / 128.0;
  right_ = right / 128.0;
  if (sound_.pulseWidths) {
    double steps = pulseLevels_ - 1;
    left_ = right_ = std::round((left_ + 1) / 2 * steps) / steps * 2 - 1;
  }
}

void DeviceOutput::Emit(int16_t* frame) {
  double left = left_, right = sound_.stereo ? right_ : left_;
  if (sound_.filter != Filter::None) {
    filtered_ += (left_ - filtered_) * pole_;
    left = right = sound_.filter == Filter::LowCut ? left_ - filtered_ : filtered_;
  }
  frame[0] = int16_t(std::lround(left * sound_.level));
  frame[1] = int16_t(std::lround(right * sound_.level));
}

}  // namespace mod_kit
