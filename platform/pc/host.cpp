#include "platform/pc/host.h"

#include <csignal>
#include <optional>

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

// Time restarts at every machine reset, so a mark from the future counts as long past.
bool Due(const std::optional<timing::Micros>& last, timing::Micros now, timing::Micros interval) {
  return !last || now < *last || now - *last >= interval;
}

}  // namespace

void Attach(Display* display) {
  state.attached = display;
  state.lastPump.reset();
  state.lastFrame.reset();
  state.frame = {};  // the new display is shown a first picture
}

Display* Attached() { return state.attached; }

void RequestEnd() { endRequested = 1; }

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

}  // namespace host
