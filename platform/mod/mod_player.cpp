// The kit's playback: a libxmp player owned by the mixer's source while the music plays.
#include <xmp.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/pc/pc.h"
#include "platform/mod/mod.h"
#include "platform/mod/module_file.h"
#include "platform/mod/module_names.h"
#include "platform/mod/output_devices.h"
#include "platform/runtime/memory_figures.h"
#include "platform/sound/sound.h"
#include "platform/time/clock.h"

namespace {

constexpr int kChannels = 4;
constexpr int kXmpFullVolume = 100;
// The loudest a four-channel module can be (every channel at full volume, the same full-scale
// sample in each) fills the eight bits exactly in mono at xmp's amplification 1. A side of the
// stereo pair weighs its own two channels more than the mono mix does and would pass the top, so
// the pair mixes one step lower, where a channel sounds about as loud as in mono.
constexpr int kMonoAmplification = 1;
constexpr int kStereoAmplification = 0;
constexpr int kRenderFrames = 1024;  // device frames mixed at a time
// The formats xmp reads where they lie; it converts the Amiga packers' formats through a scratch
// file first, and the kit writes nothing.
constexpr std::string_view kReadInPlace[] = {"Amiga Protracker/Compatible", "Soundtracker"};

// Everything one playing module needs; only the mixer's source touches it once it plays.
class Playback {
 public:
  Playback(xmp_context context, uint8_t device, int rate, int plays)
      : context_(context), output_(device, rate), plays_(plays) {}
  ~Playback() {
    xmp_end_player(context_);
    xmp_release_module(context_);
    xmp_free_context(context_);
  }
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  bool Stereo() const { return output_.Stereo(); }

  void Fill(int16_t* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
      phase_ += output_.DeviceFramesPerHostFrame();
      while (phase_ >= 1) {
        phase_ -= 1;
        TakeDeviceFrame();
      }
      output_.Emit(stereo + 2 * i);
    }
  }

 private:
  void TakeDeviceFrame() {
    const int width = Stereo() ? 2 : 1;
    if (next_ >= rendered_.size()) {
      rendered_.assign(size_t(kRenderFrames) * width, 0);
      next_ = 0;
      // At the song's end (when it plays a limited number of times) the output rests at its
      // middle; xmp fills the rest of the last buffer with zeros, the middle of signed samples.
      if (!ended_ && xmp_play_buffer(context_, rendered_.data(), int(rendered_.size()), plays_) < 0) ended_ = true;
      if (ended_) std::fill(rendered_.begin(), rendered_.end(), 0);
    }
    int8_t left = rendered_[next_], right = rendered_[next_ + width - 1];
    next_ += width;
    output_.Take(left, right);
  }

  xmp_context context_;
  mod_kit::DeviceOutput output_;
  int plays_;  // xmp's loop count: 0 for ever
  std::vector<int8_t> rendered_;
  size_t next_ = 0;
  double phase_ = 0;
  bool ended_ = false;
};

struct Kit {
  std::array<uint8_t, kChannels> volumes{255, 255, 255, 255};
  std::vector<mod_kit::OutputDevice> devices;  // found by ModInit
  int source = 0;              // the mixer's source while playing, else 0
  uint32_t heapBytes = 0;      // taken from the far heap for the module
};
Kit kit;

bool Offered(uint8_t device) {
  for (const auto& offered : kit.devices)
    if (offered.number == device) return device != kModNoSound;
  return false;
}

bool ReadInPlace(const std::vector<uint8_t>& bytes) {
  xmp_test_info info;
  if (xmp_test_module_from_memory(bytes.data(), long(bytes.size()), &info) != 0) return false;
  return std::find(std::begin(kReadInPlace), std::end(kReadInPlace), info.type) != std::end(kReadInPlace);
}

int16_t Start(xmp_context context, uint8_t device, uint16_t rate, int16_t plays, int16_t channels) {
  xmp_module_info info;
  xmp_get_module_info(context, &info);
  auto playback = std::make_shared<Playback>(context, device, rate, plays);
  if (channels > 0 && info.mod->chn > channels) return kModNoDevice;
  int format = XMP_FORMAT_8BIT | (playback->Stereo() ? 0 : XMP_FORMAT_MONO);
  if (xmp_start_player(context, rate, format) != 0) return kModNoDevice;
  xmp_set_player(context, XMP_PLAYER_INTERP, XMP_INTERP_NEAREST);  // as a 1990s mixer did
  xmp_set_player(context, XMP_PLAYER_AMP, playback->Stereo() ? kStereoAmplification : kMonoAmplification);
  for (int channel = 0; channel < kChannels; ++channel)
    xmp_channel_vol(context, channel, kit.volumes[channel] * kXmpFullVolume / 255);
  kit.source = sound::AddSource([playback](int16_t* stereo, int frames) { playback->Fill(stereo, frames); });
  timing::StopTimeOfDayTicks();
  pc::AtShutdown(ModStop);
  return kModPlaying;
}

}  // namespace

void ModInit() { kit.devices = mod_kit::FindDevices(); }

const std::vector<mod_kit::OutputDevice>& mod_kit::InitialisedDevices() { return kit.devices; }

void ModSetVolumes(uint8_t v1, uint8_t v2, uint8_t v3, uint8_t v4) { kit.volumes = {v1, v2, v3, v4}; }

int16_t ModPlay(uint8_t device, uint16_t rate, int16_t plays, int16_t channels, const std::string& fileName) {
  if (kit.source != 0) return kModAlreadyPlaying;
  if (!Offered(device) || rate < XMP_MIN_SRATE || rate > XMP_MAX_SRATE) return kModNoDevice;
  std::vector<uint8_t> bytes;
  switch (mod_kit::ReadModuleFile(fileName, bytes)) {
    case mod_kit::ReadResult::NotOpened: return kModNotLoaded;
    case mod_kit::ReadResult::TooLarge: return kModNoMemory;
    case mod_kit::ReadResult::Read: break;
  }
  kit.heapBytes = uint32_t(bytes.size());
  mod_kit::BlankUnprintableNames(bytes);
  xmp_context context = xmp_create_context();
  int16_t result = kModNotLoaded;
  if (context && ReadInPlace(bytes) && xmp_load_module_from_memory(context, bytes.data(), long(bytes.size())) == 0) {
    // The Playback owns the context from here, whatever Start answers.
    result = Start(context, device, rate, plays, channels);
    context = nullptr;
  }
  if (context) xmp_free_context(context);
  if (result != kModPlaying) {
    runtime::GiveBackFar(kit.heapBytes);
    kit.heapBytes = 0;
  }
  return result;
}

void ModStop() {
  if (kit.source == 0) return;
  // The mixer lets go of the playback here, under its lock: no sample is mixed after this.
  sound::RemoveSource(kit.source);
  kit.source = 0;
  timing::SetTimeOfDayFromRtc();
  runtime::GiveBackFar(kit.heapBytes);
  kit.heapBytes = 0;
}
