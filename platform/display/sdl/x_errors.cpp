// Kept apart from the window: Xlib's names (Window, Status, None) clash with the backend's own.
#include "platform/display/sdl/detail/x_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace sdl {
namespace {

using Handler = int (*)(Display*, XErrorEvent*);
Handler before = nullptr;

// SDL ends a wait for events by sending an event to the window on a connection of its
// own, also for the very event that closes the window. The server may destroy the window first,
// and the closing of that connection at the end then reports the lost event as an error.
int IgnoreEventsToVanishedWindows(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return before ? before(display, error) : 0;
}

}  // namespace

VanishedWindowEventsIgnored::VanishedWindowEventsIgnored() {
  Handler previous = XSetErrorHandler(IgnoreEventsToVanishedWindows);
  if (previous != IgnoreEventsToVanishedWindows) before = previous;
}

VanishedWindowEventsIgnored::~VanishedWindowEventsIgnored() { XSetErrorHandler(before); }

}  // namespace sdl
