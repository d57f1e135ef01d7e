#pragma once
// The entry harness: the one place that knows both the PC and the backends.
#include <functional>

#include "platform/display/host.h"
#include "platform/machine/machine.h"

namespace run {

// For a program's main(): picks the backend from BRISEN_DISPLAY (window, terminal, headless;
// default window when DISPLAY or WAYLAND_DISPLAY is set, else headless), resets the machine,
// runs the program, runs the shutdown hooks and returns the exit status.
int Main(const char* programName, const std::function<void()>& program);

// The same on a display and machine the caller chose (tests).
int RunOn(host::Display& display, const machine::Config& config, const std::function<void()>& program);

}  // namespace run
