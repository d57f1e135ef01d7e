#include "platform/time/host_sleep.h"

#include <sys/prctl.h>

#include <thread>

namespace timing::host_sleep {
namespace {

// The kernel's wake-up latency with a minimal slack stays below this on an idle machine;
// the rest of the way is spun.
constexpr auto kSpinMargin = std::chrono::microseconds(80);

}  // namespace

void TightenTimerSlack() { prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL); }

void PreciseUntil(Clock::time_point deadline) {
  auto sleepUntil = deadline - kSpinMargin;
  if (Clock::now() < sleepUntil) std::this_thread::sleep_until(sleepUntil);
  while (Clock::now() < deadline) {
  }
}

}  // namespace timing::host_sleep
