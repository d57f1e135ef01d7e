#pragma once
// Where the beam is at a machine time, for the current mode's timing: the input status bits it
// produces, when they next change, and the frame count that the blink phases follow.
#include <cstdint>

#include "platform/time/clock.h"
#include "platform/vga/ports.h"

namespace vga::scan_position {

using ports::kDisplayBlanked;
using ports::kVerticalRetrace;

uint8_t StatusAt(timing::Micros when);
// The first microsecond after `when` at which StatusAt gives another value.
timing::Micros NextStatusChange(timing::Micros when);
// The change that a walk from `when`, change after change, stops at first with the bits under
// `mask` reading `want`; the last of `maxChanges` changes when none does.
timing::Micros NextChangeShowing(timing::Micros when, uint8_t mask, uint8_t want, int maxChanges);
int64_t FramesAt(timing::Micros when);
// The first microsecond at which FramesAt reaches `frames`.
timing::Micros FrameStart(int64_t frames);

}  // namespace vga::scan_position
