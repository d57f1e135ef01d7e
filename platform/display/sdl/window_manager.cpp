// Kept apart from the window: Xlib's names (Window, Status, None) clash with the backend's own.
#include "platform/display/sdl/detail/window_manager.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>

namespace sdl {

// An X window manager that does full screen says so in the root window's list of what it supports.
bool WindowManagerDoesFullScreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
  Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  if (supported == None || fullScreen == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool listed = false;
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type, &format,
                         &count, &after, &data) == Success &&
      type == XA_ATOM && format == 32) {
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !listed; ++i) listed = atoms[i] == fullScreen;
  }
  if (data) XFree(data);
  return listed;
}

}  // namespace sdl
