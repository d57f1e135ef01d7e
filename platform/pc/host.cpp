#include "platform/pc/host.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

#include "platform/pc/host_keys.h"
#include "platform/pc/pc.h"

namespace host {
namespace {

constexpr timing::Micros kFrameInterval = 1'000'000 / 70;
// A window's event queue needs no more than this; pumping on every poll would cost more than the poll.
constexpr timing::Micros kRealPumpInterval = 2000;
// The longest an idle wait goes without looking round.
constexpr timing::Micros kIdleWakeLimit = 250'000;

struct ServiceState {
  Display* attached = nullptr;
  std::optional<timing::Micros> lastPump, lastFrame;
  bool framePending = false;  // the program may have drawn since the last frame was made
  vga::Frame frame;
};
ServiceState state;
volatile std::sig_atomic_t endRequested = 0;
volatile std::sig_atomic_t endRequestedThisRun = 0;

// Time restarts at every machine reset, so a mark from the future counts as long past.
bool Due(const std::optional<timing::Micros>& last, timing::Micros now, timing::Micros interval) {
  return !last || now < *last || now - *last >= interval;
}

}  // namespace

bool Display::WaitForInput(timing::Micros duration) {
  std::this_thread::sleep_for(std::chrono::microseconds(duration));
  return true;
}

void Attach(Display* display) {
  state.attached = display;
  state.lastPump.reset();
  state.lastFrame.reset();
  state.framePending = false;
  state.frame = {};  // the new display is shown a first picture
  // A request that came while the display was being set up (a window opening) is this run's; one
  // left when a run is over ends nothing later.
  if (!display) endRequested = 0;
  endRequestedThisRun = endRequested;
}

Display* Attached() { return state.attached; }

timing::Micros UnwatchedUntil() { return state.attached ? state.attached->UnwatchedUntil() : 0; }

void RequestEnd() {
  endRequested = 1;
  endRequestedThisRun = 1;
}

bool EndRequested() { return endRequestedThisRun != 0; }

void Service() {
  if (endRequested) {
    endRequested = 0;
    pc::End(0);
  }
  // At every service, not only at a pump: a typed key goes as soon as the program has taken the last.
  Display* display = state.attached;
  if (!display) return HandOnKeys();
  timing::Micros now = timing::Now();
  if (timing::IsVirtual() || Due(state.lastPump, now, kRealPumpInterval)) {
    state.lastPump = now;
    display->Pump();
  }
  HandOnKeys();
  if (!display->WantsFrames()) return;
  state.framePending = !Due(state.lastFrame, now, kFrameInterval);
  if (state.framePending) return;
  state.lastFrame = now;
  // A picture that cannot have changed is neither rendered nor presented again.
  if (vga::UpdateFrame(state.frame)) display->Present(state.frame);
}

// Once the latest picture is shown, it changes only when a blink phase turns (or the program,
// which is not running, draws, or input comes, which ends the wait).
timing::Micros NextServiceTime(timing::Micros now) {
  if (state.framePending && !vga::FrameChanged(state.frame)) state.framePending = false;
  if (state.framePending && state.lastFrame && *state.lastFrame <= now)
    return std::min(*state.lastFrame + kFrameInterval, now + kFrameInterval);
  // A window left unshown has no frames to make, but its events are still taken in now and then.
  timing::Micros latest = now + (state.attached && state.attached->WantsFrames() ? kIdleWakeLimit : kFrameInterval);
  return std::min(vga::NextPhaseChange(now), latest);
}

void WaitUntil(timing::Micros when) {
  timing::Micros now = timing::Now();
  if (when <= now) return;
  bool inputMayHaveCome = true;
  if (state.attached)
    inputMayHaveCome = state.attached->WaitForInput(when - now);
  else
    std::this_thread::sleep_for(std::chrono::microseconds(when - now));
  if (inputMayHaveCome) state.lastPump.reset();  // whatever ended the wait is taken in at once
}

void Rest() {
  Service();
  timing::Micros now = timing::Now();
  // The program sees nothing new before the clock's next tick (or input, which ends the wait).
  WaitUntil(std::min(NextServiceTime(now), timing::NextTick(now)));
  Service();
}

}  // namespace host
