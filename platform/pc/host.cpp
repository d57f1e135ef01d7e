#include "platform/pc/host.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

#include "platform/pc/pc.h"

namespace host {
namespace {

constexpr timing::Micros kFrameInterval = 1'000'000 / 70;
// A window's event queue needs no more than this; pumping on every poll would cost more than the poll.
constexpr timing::Micros kRealPumpInterval = 2000;

struct ServiceState {
  Display* attached = nullptr;
  std::optional<timing::Micros> lastPump, lastFrame;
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

void Display::WaitForInput(timing::Micros duration) {
  std::this_thread::sleep_for(std::chrono::microseconds(duration));
}

void Attach(Display* display) {
  state.attached = display;
  state.lastPump.reset();
  state.lastFrame.reset();
  state.frame = {};  // the new display is shown a first picture
  endRequestedThisRun = 0;
}

Display* Attached() { return state.attached; }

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
  Display* display = state.attached;
  if (!display) return;
  timing::Micros now = timing::Now();
  if (timing::IsVirtual() || Due(state.lastPump, now, kRealPumpInterval)) {
    state.lastPump = now;
    display->Pump();
  }
  if (display->WantsFrames() && Due(state.lastFrame, now, kFrameInterval)) {
    state.lastFrame = now;
    // A picture that cannot have changed is neither rendered nor presented again.
    if (vga::UpdateFrame(state.frame)) display->Present(state.frame);
  }
}

timing::Micros NextFrameDue(timing::Micros now) {
  if (!state.lastFrame || *state.lastFrame > now) return now;
  return std::min(*state.lastFrame + kFrameInterval, now + kFrameInterval);
}

void Rest() {
  Service();
  timing::Micros now = timing::Now();
  timing::Micros due = NextFrameDue(now);
  // A window left unshown takes no frames, so nothing marks the next one: it rests a frame's time.
  if (due <= now) due = now + kFrameInterval;
  if (state.attached)
    state.attached->WaitForInput(due - now);
  else
    std::this_thread::sleep_for(std::chrono::microseconds(due - now));
  state.lastPump.reset();  // whatever woke the rest is taken in now
  Service();
}

}  // namespace host
