#pragma once
// The few calls a device makes up to the layer that runs the machine: a wait or a poll serves the
// display, an empty keyboard tells it so, and a program that can never get a key again ends.
// That layer (pc::Reset) installs them, so no device depends on it.
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace machine {

struct Upcalls {
  void (*service)() = [] {};  // pump the display's input and present a frame when one is due
  // Machine time (microseconds) of the display's next scripted event, so that virtual waits stop there.
  std::optional<int64_t> (*nextEventTime)() = [] { return std::optional<int64_t>(); };
  void (*inputStarved)() = [] {};  // a keyboard poll or read found the buffer empty
  bool (*inputAttached)() = [] { return false; };  // whether anything can feed the keyboard at all
  void (*endProgram)(int status) = [](int status) { std::exit(status); };  // does not return
  // Real time. When the display next needs serving by itself (never, with no display).
  int64_t (*nextServiceTime)(int64_t now) = [](int64_t) { return INT64_MAX; };
  // Waits until the machine time `when`, or until host input arrives.
  void (*waitUntil)(int64_t when) = [](int64_t) {};
  // A poll found nothing for a program with nothing else to do: rests until anything it could
  // see changes (a frame, a blink phase, the clock's tick, input), serving the display.
  void (*rest)() = [] {};
};

void InstallUpcalls(const Upcalls& upcalls);
const Upcalls& Up();

}  // namespace machine
