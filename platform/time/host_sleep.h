#pragma once
// Sleeping on the host's steady clock, for the real-time machine.
#include <chrono>

namespace timing::host_sleep {

using Clock = std::chrono::steady_clock;

// Asks the kernel for tight timer wake-ups on this thread (the default slack of 50 us would
// swallow a good part of a 794 us retrace group).
void TightenTimerSlack();
// Returns at `deadline`, or as soon after as the kernel wakes the thread (some tens of
// microseconds): no spinning. Waits that count in time keep their pace across such lateness (a
// run of sleeps continues from each deadline), and a poll of the status register that waited
// for a change reads it as at the change.
void Until(Clock::time_point deadline);

}  // namespace timing::host_sleep
