#pragma once
// X errors that SDL's X11 driver leaves to Xlib's default handler, which ends the program with
// status 1, though they mean no harm.

namespace sdl {

// While it lives, an X server's report that an event was sent to a window that has gone is let
// pass; any other error goes to the handler there was before. Made before SDL's video starts and
// kept until it has quit: SDL puts back the handler it found when it closes its connections.
class VanishedWindowEventsIgnored {
 public:
  VanishedWindowEventsIgnored();
  ~VanishedWindowEventsIgnored();
  VanishedWindowEventsIgnored(const VanishedWindowEventsIgnored&) = delete;
  VanishedWindowEventsIgnored& operator=(const VanishedWindowEventsIgnored&) = delete;
};

}  // namespace sdl
