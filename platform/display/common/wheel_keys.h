#pragma once
// The mouse wheel as keys a PC program understands: Up for a notch turned away from the user,
// Down for one turned towards, three of them a notch, so the wheel scrolls a list or a text.
#include <vector>

#include "platform/bios/keyboard.h"

namespace display {

constexpr int kKeysPerNotch = 3;

// The keys for `notches` notches (positive: away from the user), at most a BIOS buffer's worth.
std::vector<bios::Key> WheelKeys(int notches);

}  // namespace display
