#include "platform/display/common/wheel_keys.h"

#include <algorithm>
#include <cstdlib>

#include "platform/bios/keyboard.h"
#include "platform/bios/scan_codes.h"

namespace display {
namespace {

constexpr bios::Key kUp{bios::scan::kUp, 0}, kDown{bios::scan::kDown, 0};
// More would only be dropped by the full keyboard buffer.
constexpr int kMostKeys = int(bios::kBufferKeys);

}  // namespace

std::vector<bios::Key> WheelKeys(int notches) {
  int count = std::min(std::abs(std::clamp(notches, -kMostKeys, kMostKeys)) * kKeysPerNotch, kMostKeys);
  return std::vector<bios::Key>(size_t(count), notches > 0 ? kUp : kDown);
}

}  // namespace display
