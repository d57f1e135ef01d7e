#pragma once
// Sleeping on the host's steady clock, for the real-time machine.
#include <chrono>

namespace timing::host_sleep {

using Clock = std::chrono::steady_clock;

// Asks the kernel for tight timer wake-ups on this thread (the default slack of 50 us would
// swallow a good part of a 794 us retrace group).
void TightenTimerSlack();
// Returns at `deadline` to within a few microseconds: sleeps to just short of it, then spins.
void PreciseUntil(Clock::time_point deadline);

}  // namespace timing::host_sleep
