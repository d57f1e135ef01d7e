// The MOD kit: the input loaded as the module on one of the devices found, a little of its mix
// pulled as the audio backend would, and the playback stopped.
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "platform/mod/mod.h"
#include "platform/mod/output_devices.h"
#include "platform/sound/sound.h"

namespace {

constexpr char kInputName[] = "INPUT.MOD";
constexpr int kFramesPulled = sound::kMixRate / 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput(kInputName, data, size);
  fuzz::Run([size] {
    ModInit();
    const auto& devices = mod_kit::InitialisedDevices();
    uint8_t device = devices[size % devices.size()].number;
    // Played once, any number of channels, so that every module the loader takes is mixed.
    if (ModPlay(device, 10000, 1, 0, kInputName) != kModPlaying) return;
    std::vector<int16_t> mix(size_t(kFramesPulled) * 2);
    sound::Mix(mix.data(), kFramesPulled);
    ModStop();
  });
  return 0;
}
