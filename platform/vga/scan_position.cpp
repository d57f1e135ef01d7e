#include "platform/vga/scan_position.h"

#include <algorithm>
#include <numeric>

#include "platform/vga/modes.h"

namespace vga::scan_position {
namespace {

// Character clocks per microsecond as an exact fraction, so that times convert without drift.
struct ClockRate {
  int64_t numerator, denominator;
};

const ScanTiming& Timing() { return *CurrentMode().timing; }

// Kept for the last clock asked for: a retrace wait converts times at every line edge it passes.
ClockRate Rate() {
  static int64_t keptPerSecond = -1;
  static ClockRate kept{1, 1};
  int64_t perSecond = Timing().clocksPerSecond;
  if (perSecond != keptPerSecond) {
    int64_t common = std::gcd(perSecond, int64_t(1'000'000));
    kept = {perSecond / common, 1'000'000 / common};
    keptPerSecond = perSecond;
  }
  return kept;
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

// The status bits on a line of the frame, in its picture or past it.
uint8_t StatusOnLine(const ScanTiming& t, int64_t frameLine, bool pastPicture) {
  uint8_t status = 0;
  if (frameLine >= t.activeLines || pastPicture) status |= kDisplayBlanked;
  if (frameLine >= t.retraceStartLine && frameLine < t.retraceEndLine) status |= kVerticalRetrace;
  return status;
}

uint8_t StatusAtClock(int64_t clock) {
  const ScanTiming& t = Timing();
  return StatusOnLine(t, clock / t.lineClocks % t.frameLines, clock % t.lineClocks >= t.activeClocks);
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

// Where a microsecond holds fewer clocks than lie between two edges, each change the walk stops
// at is an edge, read within a microsecond of it and before the next: the walk then runs along
// the edges in clocks, without turning each one into a time and back.
timing::Micros NextChangeShowing(timing::Micros when, uint8_t mask, uint8_t want, int maxChanges) {
  const ScanTiming& t = Timing();
  const ClockRate rate = Rate();
  const int gap = std::min(t.activeClocks, t.lineClocks - t.activeClocks);
  if (int64_t(gap) * rate.denominator <= rate.numerator) {
    timing::Micros at = when;
    for (int changes = 0; changes < maxChanges; ++changes) {
      at = NextStatusChange(at);
      if ((StatusAt(at) & mask) == want) break;
    }
    return at;
  }
  const int64_t clock = ClocksAt(when);
  uint8_t status = StatusAtClock(clock);
  int64_t line = clock / t.lineClocks, frameLine = line % t.frameLines;
  bool toPictureEnd = clock % t.lineClocks < t.activeClocks;
  // NextStatusChange looks this many edges ahead before it settles for the last.
  const int edgesLooked = 2 * t.frameLines + 1;
  int edgesUnchanged = 0;
  for (int changes = 0;;) {
    int64_t edge;
    if (toPictureEnd) {
      edge = line * t.lineClocks + t.activeClocks;
    } else {
      ++line;
      if (++frameLine == t.frameLines) frameLine = 0;
      edge = line * t.lineClocks;
    }
    // The edge at a picture's end is the first clock past it; a line's start is in its picture.
    const uint8_t next = StatusOnLine(t, frameLine, toPictureEnd);
    toPictureEnd = !toPictureEnd;
    if (next == status && ++edgesUnchanged < edgesLooked) continue;
    edgesUnchanged = 0;
    status = next;
    if ((status & mask) == want || ++changes == maxChanges) return FirstMicroReaching(edge);
  }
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
