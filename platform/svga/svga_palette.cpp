// The DAC through its ports: blocks of entries read and written, and the retrace-timed crossfade;
// and a GIF's colour table brought to the DAC's 6 bits.
#include <algorithm>

#include "platform/machine/io.h"
#include "platform/svga/svga.h"
#include "platform/vga/ports.h"

namespace {

using namespace vga::ports;

constexpr uint8_t kLargestDacValue = 63;

bool ValidRange(int16_t first, int16_t last) { return first >= 0 && first <= last && last <= 255; }

// The index goes out once because the DAC moves to the next entry after three data bytes: first 2
// and last 3 send buffer bytes 6 to 11.
void WriteEntries(const uint8_t* rgb, int16_t first, int16_t last) {
  io::Out(kDacWriteIndex, uint8_t(first));
  for (int i = first * 3; i < (last + 1) * 3; ++i) io::Out(kDacData, rgb[i]);
}

// Waits out a retrace already under way before catching the next one; without the first loop,
// several fade steps could fall within a single retrace.
void WaitForRetraceStart() {
  while (io::In(kInputStatus) & kVerticalRetrace) {
  }
  while (!(io::In(kInputStatus) & kVerticalRetrace)) {
  }
}

}  // namespace

int16_t SvgaGetPalette(PaletteBuffer& buffer, int16_t first, int16_t last) {
  if (!ValidRange(first, last)) return 0;
  io::Out(kDacReadIndex, uint8_t(first));
  for (int i = first * 3; i < (last + 1) * 3; ++i) buffer[size_t(i)] = io::In(kDacData);
  return 1;
}

int16_t SvgaSetPalette(const PaletteBuffer& buffer, int16_t first, int16_t last) {
  if (!ValidRange(first, last)) return 0;
  WriteEntries(buffer.data(), first, last);
  return 1;
}

int16_t SvgaCrossfade(const PaletteBuffer& from, const PaletteBuffer& to, int16_t first, int16_t last, int16_t speed) {
  if (!ValidRange(first, last) || speed < 1 || speed > 128) return 0;
  PaletteBuffer step{};
  for (int m = 256 - speed;; m -= speed) {
    // Speed 100 gives m = 156, 56, then -44, raised to 0 so that the last step is exactly `to`.
    if (m < 0) m = 0;
    // From 63 to 0 at m = 128, the value is 0 + (63 * 128 >> 8) = 31.
    for (int i = first * 3; i < (last + 1) * 3; ++i)
      step[size_t(i)] = uint8_t(to[size_t(i)] + (((from[size_t(i)] - to[size_t(i)]) * m) >> 8));
    WaitForRetraceStart();
    WriteEntries(step.data(), first, last);
    if (m == 0) return 1;
  }
}

void SvgaGifPaletteToDac(PaletteBuffer& buffer, int16_t colours) {
  // The clamp keeps `end` inside the 768 bytes; zero or negative `colours` leaves the buffer
  // untouched.
  auto end = buffer.begin() + 3 * std::clamp<int>(colours, 0, 256);
  // One value above 63 scales them all: 200 becomes 50, and a 40 beside it 10.
  if (std::any_of(buffer.begin(), end, [](uint8_t value) { return value > kLargestDacValue; }))
    std::for_each(buffer.begin(), end, [](uint8_t& value) { value /= 4; });
}
