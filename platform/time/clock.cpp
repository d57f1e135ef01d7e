#include "platform/time/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include "platform/machine/upcalls.h"
#include "platform/time/host_sleep.h"

namespace timing {
namespace {

using host_sleep::Clock;

// The PC's timer interrupt: the 1.19318 MHz PIT divided by 65536, and the BIOS's day of ticks.
constexpr double kTickRate = 1193180.0 / 65536.0;
constexpr int64_t kTicksPerDay = 0x1800B0;
constexpr double kVirtualTimeOfDay = 12 * 3600.0;

// Real sleeps longer than this are cut into slices so that the display keeps being served.
constexpr Micros kServiceSlice = 2000;
constexpr Micros kIdleRest = 1000;

struct ClockState {
  bool isVirtual = false;
  Micros virtualNow = 0;
  Clock::time_point realStart = Clock::now();
  double timeOfDayStart = kVirtualTimeOfDay;
  bool ticksStopped = false;
  Micros ticksStoppedAt = 0;
  bool busy = false;
};
ClockState state;

double HostSecondsSinceMidnight() {
  auto now = std::chrono::system_clock::now();
  std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  double sinceEpoch = std::chrono::duration<double>(now.time_since_epoch()).count();
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + (sinceEpoch - std::floor(sinceEpoch));
}

// Virtual time jumps, but not over a scripted event: the display gets its turn at that moment.
void AdvanceVirtualTo(Micros when) {
  while (state.virtualNow < when) {
    Micros stop = when;
    auto next = machine::Up().nextEventTime();
    if (next && *next > state.virtualNow && *next < when) stop = *next;
    state.virtualNow = stop;
    machine::Up().service();
  }
}

void SleepRealUntil(Micros when) {
  auto deadline = state.realStart + std::chrono::microseconds(when);
  for (;;) {
    machine::Up().service();
    auto now = Clock::now();
    if (now >= deadline) return;
    auto sliceEnd = now + std::chrono::microseconds(kServiceSlice);
    if (sliceEnd >= deadline) return host_sleep::PreciseUntil(deadline);
    std::this_thread::sleep_until(sliceEnd);
  }
}

}  // namespace

Micros Now() {
  if (state.isVirtual) return state.virtualNow;
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - state.realStart).count();
}

bool IsVirtual() { return state.isVirtual; }

void Sleep(Micros duration) {
  if (duration > 0) SleepUntil(Now() + duration);
}

void SleepMs(int64_t ms) { Sleep(ms * 1000); }

void SleepUntil(Micros when) {
  if (state.isVirtual)
    AdvanceVirtualTo(when);
  else
    SleepRealUntil(when);
}

double SecondsSinceMidnight() {
  double seconds = state.timeOfDayStart + double(state.ticksStopped ? state.ticksStoppedAt : Now()) / 1e6;
  int64_t ticks = int64_t(seconds * kTickRate) % kTicksPerDay;
  return double(ticks) / kTickRate;
}

void StopTimeOfDayTicks() {
  if (state.ticksStopped) return;
  state.ticksStopped = true;
  state.ticksStoppedAt = Now();
}

// The real-time clock ran on all along: the machine's own time.
void SetTimeOfDayFromRtc() { state.ticksStopped = false; }

void IdlePoll() {
  if (state.busy) {
    state.busy = false;
    return;
  }
  if (state.isVirtual) {
    AdvanceVirtualTo(state.virtualNow + kIdleRest);
  } else {
    host_sleep::Rest(std::chrono::microseconds(kIdleRest));
    machine::Up().service();
  }
}

void MarkBusy() { state.busy = true; }

void KeepServed() { machine::Up().service(); }

void Reset(bool virtualTime, double timeOfDayStart) {
  state = ClockState{};
  state.isVirtual = virtualTime;
  if (timeOfDayStart >= 0)
    state.timeOfDayStart = std::fmod(timeOfDayStart, 86400.0);
  else if (!virtualTime)
    state.timeOfDayStart = HostSecondsSinceMidnight();
  if (!virtualTime) host_sleep::TightenTimerSlack();
}

}  // namespace timing
