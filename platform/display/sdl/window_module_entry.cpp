// What the window module exports to the programs that load it (see platform/display/window_module.h).
#include <SDL2/SDL_hints.h>

#include <type_traits>

#include "platform/display/sdl/detail/audio_output.h"
#include "platform/display/sdl/sdl_display.h"
#include "platform/display/window_module.h"

extern "C" {

host::Display* BrisenOpenWindow(const char* title) { return sdl::OpenWindow(title).release(); }

display::SoundOutput* BrisenOpenSoundOutput() {
  // Ctrl+C belongs to the run harness, which ends the program cleanly.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return new sdl::AudioOutput();
}

}  // extern "C"

// The entries' types are the loader's.
static_assert(std::is_same_v<decltype(&BrisenOpenWindow), display::OpenWindowEntry>);
static_assert(std::is_same_v<decltype(&BrisenOpenSoundOutput), display::OpenSoundOutputEntry>);
