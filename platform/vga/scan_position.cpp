/*
 * Converts machine time to character clocks and divides those into column, line and frame, keeping
 * no state of its own. Times round down to a clock and clocks round up to a microsecond, so a
 * returned time has reached its edge. The calls use the current mode's timing, which must not be
 * null.
 */
#include "platform/vga/scan_position.h"

#include <numeric>

#include "platform/vga/modes.h"

namespace vga::scan_position {
namespace {

// Character clocks per microsecond as an exact fraction, so that times convert without drift.
struct ClockRate {
  int64_t numerator, denominator;
};

const ScanTiming& Timing() { return *CurrentMode().timing; }

// Dividing by the common factor keeps later products small: 3,146,875 clocks a second becomes
// 1007/320.
ClockRate Rate() {
  int64_t perSecond = Timing().clocksPerSecond;
  int64_t common = std::gcd(perSecond, int64_t(1'000'000));
  return {perSecond / common, 1'000'000 / common};
}

int64_t ClocksAt(timing::Micros when) {
  ClockRate rate = Rate();
  return when * rate.numerator / rate.denominator;
}

// Rounds up: at 1007/320, clock 100 gives 32, since microsecond 31 is only at clock 97.
timing::Micros FirstMicroReaching(int64_t clocks) {
  ClockRate rate = Rate();
  return (clocks * rate.denominator + rate.numerator - 1) / rate.numerator;
}

uint8_t StatusAtClock(int64_t clock) {
  const ScanTiming& t = Timing();
  int64_t line = clock / t.lineClocks % t.frameLines;
  int64_t column = clock % t.lineClocks;
  uint8_t status = 0;
  if (line >= t.activeLines || column >= t.activeClocks) status |= kDisplayBlanked;
  if (line >= t.retraceStartLine && line < t.retraceEndLine) status |= kVerticalRetrace;
  return status;
}

}  // namespace

uint8_t StatusAt(timing::Micros when) { return StatusAtClock(ClocksAt(when)); }

// The bits change only where a line's picture ends or a new line begins; walk those edges.
timing::Micros NextStatusChange(timing::Micros when) {
  const ScanTiming& t = Timing();
  int64_t clock = ClocksAt(when);
  uint8_t now = StatusAtClock(clock);
  int64_t edge = clock;
  // Two edges a line cover a whole frame, so a status that never changes still ends the walk.
  for (int guard = 0; guard <= 2 * t.frameLines; ++guard) {
    int64_t lineStart = edge - edge % t.lineClocks;
    edge = edge % t.lineClocks < t.activeClocks ? lineStart + t.activeClocks : lineStart + t.lineClocks;
    if (StatusAtClock(edge) != now) break;
  }
  return FirstMicroReaching(edge);
}

int64_t FramesAt(timing::Micros when) {
  const ScanTiming& t = Timing();
  return ClocksAt(when) / (int64_t(t.lineClocks) * t.frameLines);
}

timing::Micros FrameStart(int64_t frames) {
  const ScanTiming& t = Timing();
  return FirstMicroReaching(frames * t.lineClocks * t.frameLines);
}

}  // namespace vga::scan_position
