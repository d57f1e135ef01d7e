/*
 * Sleeps the thread until a steady-clock deadline, with timer slack cut to one nanosecond.
 */
#include "platform/time/host_sleep.h"

#include <sys/prctl.h>

#include <thread>

namespace timing::host_sleep {

void TightenTimerSlack() { prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); }

void Until(Clock::time_point deadline) { std::this_thread::sleep_until(deadline); }

}  // namespace timing::host_sleep
