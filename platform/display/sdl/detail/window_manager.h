#pragma once
// Whether a window manager takes the window to full screen when asked. On an X server without
// one (a bare Xvfb, a kiosk) the request reaches nobody, while SDL takes it as done.
#include <SDL2/SDL_video.h>

namespace sdl {

bool WindowManagerDoesFullScreen(SDL_Window* window);

}  // namespace sdl
