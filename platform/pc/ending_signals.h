#pragma once
// The signals whose default action ends the process, in two kinds: a crash, which the program's
// own fault raises and which ends it at once, and the requests to end (Ctrl+C, kill, a hang-up,
// a broken pipe, a timer, the real-time signals), which end it through its shutdown.
#include <csignal>
#include <vector>

namespace pc {

const std::vector<int>& CrashSignals();
const std::vector<int>& EndRequestSignals();
// Whether the signal's action now is the plain one given (SIG_IGN, SIG_DFL), as a process may have
// been started with it.
bool ActionIs(int number, sighandler_t handler);

}  // namespace pc
