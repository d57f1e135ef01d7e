#pragma once
// The entry harness: the one place that knows both the PC and the backends.
#include <functional>

#include "platform/pc/host.h"
#include "platform/pc/pc.h"
#include "platform/run/arguments.h"

namespace run {

// For a program's main(): sets the machine up as BRISEN_MACHINE asks (machine_setting.h), picks
// the backend from BRISEN_DISPLAY (window, terminal, headless;
// unset: window when DISPLAY or WAYLAND_DISPLAY is set, else terminal when standard output is
// one, else headless; a window or terminal that cannot open runs headless), resets the machine, runs the program,
// runs the shutdown hooks and returns the exit status. Headless runs play BRISEN_SCRIPT and
// write their shots to BRISEN_SHOTS (default: the script's folder) and their sound to the WAV file
// BRISEN_AUDIO names; steps left when the program
// ends run on against the screen it left, so a script can shoot a closing screen. A bad setting, an unreadable
// or malformed script, a shot or a sound file that cannot be written gives the status 2 and a message on stderr.
// The first signal that asks for the end (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE... see
// pc/ending_signals.h) ends the program through its shutdown hooks, plays no further script step
// and gives the status 128 + the signal; a second one ends the process at once. One that the
// process started with ignored stays ignored, except SIGINT, SIGQUIT and SIGTERM.
int Main(const char* programName, const std::function<void()>& program);
// The same after reading the command line (see arguments.h): --help and --version print and
// return 0, a bad argument prints one line and returns 2, DIR or FILE set where the DOS drive starts.
int Main(int argc, char** argv, const ProgramInfo& info, const std::function<void()>& program);

// The same on a display and machine the caller chose (tests).
int RunOn(host::Display& display, const pc::Config& config, const std::function<void()>& program);

}  // namespace run
