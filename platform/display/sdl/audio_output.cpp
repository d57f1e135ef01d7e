#include "platform/display/sdl/detail/audio_output.h"

#include <SDL2/SDL.h>
#include <alsa/asoundlib.h>

#include "platform/sound/sound.h"

namespace sdl {
namespace {

// About 23 ms a buffer: a beep sounds with the key that caused it, and the device never starves.
constexpr int kBufferFrames = 1024;

void Fill(void*, Uint8* stream, int bytes) {
  sound::Mix(reinterpret_cast<int16_t*>(stream), bytes / int(2 * sizeof(int16_t)));
}

// ALSA writes every step of a failed open to standard error itself (eight lines on a machine
// without a sound card); the failure reaches us through SDL, and the program then plays to nobody.
void Unheard(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

AudioOutput::AudioOutput() {
  snd_lib_error_set_handler(Unheard);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec wanted{};
  wanted.freq = sound::kMixRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = Fill;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace sdl
