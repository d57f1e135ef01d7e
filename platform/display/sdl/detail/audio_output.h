#pragma once
// The machine's mix (speaker and PCM sources) played on the host's sound device. Without a
// device the machine simply plays to nobody.
#include <SDL2/SDL_audio.h>

#include "platform/display/window_module.h"

namespace sdl {

class AudioOutput final : public display::SoundOutput {
 public:
  AudioOutput();
  ~AudioOutput() override;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  bool Playing() const override { return device_ != 0; }

 private:
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace sdl
