#include "platform/time/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

#include "platform/machine/cpu.h"
#include "platform/machine/upcalls.h"
#include "platform/time/host_sleep.h"

namespace timing {
namespace {

using host_sleep::Clock;

// The PC's timer interrupt: the 1.19318 MHz PIT divided by 65536, and the BIOS's day of ticks.
constexpr double kTickRate = 1193180.0 / 65536.0;
constexpr int64_t kTicksPerDay = 0x1800B0;
constexpr double kVirtualTimeOfDay = 12 * 3600.0;

constexpr Micros kIdleRest = 1000;  // virtual time
// A real sleep that begins this soon after the previous one's deadline continues from that
// deadline, so that the moments spent serving the display (a frame presented inside a wait, a
// few milliseconds on a loaded desktop) do not add up over a run of waits: the output delay
// stays true to its figure, as waits that count the card's retraces do.
constexpr Micros kCatchUp = 20000;

struct ClockState {
  bool isVirtual = false;
  Micros virtualNow = 0;
  Clock::time_point realStart = Clock::now();
  double timeOfDayStart = kVirtualTimeOfDay;
  bool ticksStopped = false;
  Micros ticksStoppedAt = 0;
  bool ticksHeld = false;  // interrupts are off
  Micros ticksHeldAt = 0;
  int64_t lostTicks = 0;   // requests that came while one was already waiting
  bool busy = false;
  Micros lastRealDeadline = -1;  // -1: no run of waits under way
  bool sleptSincePoll = false;
  int64_t lastIdleTick = -1;
};
ClockState state;

// The timer's ticks since midnight at a machine time, not yet wrapped at midnight.
int64_t TicksAt(Micros when) { return int64_t((state.timeOfDayStart + double(when) / 1e6) * kTickRate); }

// The BIOS's count: the ticks its handler has been given by `when`.
int64_t CountedTicks(Micros when) {
  if (state.ticksStopped) when = std::min(when, state.ticksStoppedAt);
  if (state.ticksHeld) when = std::min(when, state.ticksHeldAt);
  return TicksAt(when) - state.lostTicks;
}

// While interrupts are off the interrupt controller keeps one timer request: it is served when
// they come back on, and the ticks after it are lost, as a PC's time of day falls behind then.
void InterruptFlagChanged(bool enabled) {
  if (!enabled) {
    state.ticksHeld = true;
    state.ticksHeldAt = Now();
    return;
  }
  state.ticksHeld = false;
  int64_t due = TicksAt(Now()) - TicksAt(state.ticksHeldAt);
  if (!state.ticksStopped && due > 1) state.lostTicks += due - 1;
}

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

Clock::time_point RealTimeOf(Micros when) { return state.realStart + std::chrono::microseconds(when); }

// Wakes for the display only when it needs it or input comes, and at the deadline.
void SleepRealUntil(Micros when) {
  state.lastRealDeadline = when;
  state.sleptSincePoll = true;
  for (;;) {
    machine::Up().service();
    Micros now = Now();
    if (now >= when) return;
    Micros wake = machine::Up().nextServiceTime(now);
    if (wake >= when) return host_sleep::Until(RealTimeOf(when));
    machine::Up().waitUntil(wake);
  }
}

}  // namespace

Micros Now() {
  if (state.isVirtual) return state.virtualNow;
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - state.realStart).count();
}

bool IsVirtual() { return state.isVirtual; }

void Sleep(Micros duration) {
  if (duration <= 0) return;
  Micros from = Now();
  if (!state.isVirtual && state.lastRealDeadline >= 0 && from - state.lastRealDeadline < kCatchUp)
    from = state.lastRealDeadline;
  SleepUntil(from + duration);
}

void SleepMs(int64_t ms) { Sleep(ms * 1000); }

void SleepUntil(Micros when) {
  if (state.isVirtual)
    AdvanceVirtualTo(when);
  else
    SleepRealUntil(when);
}

double SecondsSinceMidnight() { return double(CountedTicks(Now()) % kTicksPerDay) / kTickRate; }

Micros NextTick(Micros when) {
  if (state.ticksStopped || state.ticksHeld) return INT64_MAX;
  Micros next = Micros(std::ceil((double(TicksAt(when) + 1) / kTickRate - state.timeOfDayStart) * 1e6));
  return std::max(next, when + 1);
}

void StopTimeOfDayTicks() {
  if (state.ticksStopped) return;
  state.ticksStopped = true;
  state.ticksStoppedAt = Now();
}

// The real-time clock ran on all along: the machine's own time.
void SetTimeOfDayFromRtc() {
  state.ticksStopped = false;
  state.lostTicks = 0;
}

void IdlePoll() {
  if (state.busy) {
    state.busy = false;
    return;
  }
  if (state.isVirtual) return AdvanceVirtualTo(state.virtualNow + kIdleRest);
  // A program that paces itself with waits and looks at the keyboard between them keeps its pace;
  // only a poll straight after an empty one finds a program with nothing to do.
  if (std::exchange(state.sleptSincePoll, false)) return;
  // A new clock value is seen twice before a rest: a loop that compares this pass's time with
  // the previous pass's acts on the second.
  int64_t tick = TicksAt(Now());
  if (std::exchange(state.lastIdleTick, tick) != tick) return;
  state.lastRealDeadline = -1;
  machine::Up().rest();
}

void MarkBusy() { state.busy = true; }

void Spend(Micros cost) {
  MarkBusy();
  if (state.isVirtual && cost > 0) AdvanceVirtualTo(state.virtualNow + cost);
}

void KeepServed() { machine::Up().service(); }

void Reset(bool virtualTime, double timeOfDayStart) {
  state = ClockState{};
  cpu::WatchInterruptFlag(InterruptFlagChanged);
  state.isVirtual = virtualTime;
  if (timeOfDayStart >= 0)
    state.timeOfDayStart = std::fmod(timeOfDayStart, 86400.0);
  else if (!virtualTime)
    state.timeOfDayStart = HostSecondsSinceMidnight();
  if (!virtualTime) host_sleep::TightenTimerSlack();
}

}  // namespace timing
