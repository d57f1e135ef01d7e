#include "platform/vga/frame_buffer.h"

#include <algorithm>
#include <cstdlib>
#include "platform/machine/memory.h"
#include "platform/machine/zeroed_pages.h"
#include "platform/vga/modes.h"
#include "platform/vga/vga.h"

namespace vga {
namespace {

constexpr uint32_t kMode13hFrame = 0xA0000;

uint8_t cardMemory[frame_buffer::kCardMemoryBytes];

bool OnScreen(int64_t x, int64_t y) { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

uint8_t Fit(uint8_t colour) { return CurrentMode().picture == Picture::SixteenColours ? colour & 0x0F : colour; }

uint8_t& At(int64_t x, int64_t y) { return frame_buffer::Pixels()[size_t(y) * size_t(Width()) + size_t(x)]; }

void Plot(int64_t x, int64_t y, uint8_t colour) {
  if (OnScreen(x, y)) At(x, y) = Fit(colour);
}

}  // namespace

namespace frame_buffer {

uint8_t* Pixels() { return CurrentMode().frameInConventionalRam ? mem::Ram(kMode13hFrame) : cardMemory; }

void Clear() { std::fill_n(Pixels(), size_t(Width()) * size_t(Height()), 0); }

void Reset() { mem::ZeroPages(cardMemory, sizeof cardMemory); }

}  // namespace frame_buffer

void PutPixel(int x, int y, uint8_t colour) { Plot(x, y, colour); }

// Steps along the longer axis; the other coordinate is the line's exact value rounded half
// away from the start. Only the steps that can fall inside the clip are walked, so far-off ends
// cost nothing.
void DrawLine(int x1, int y1, int x2, int y2, uint8_t colour, const ClipRect& clip) {
  if (!InGraphicsMode()) return;
  int64_t left = std::max(clip.left, 0), top = std::max(clip.top, 0);
  int64_t right = std::min(clip.right, Width() - 1), bottom = std::min(clip.bottom, Height() - 1);
  if (left > right || top > bottom) return;
  int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
  bool xMajor = std::llabs(dx) >= std::llabs(dy);
  int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  int64_t major0 = xMajor ? x1 : y1, minor0 = xMajor ? y1 : x1;
  int64_t majorDir = (xMajor ? dx : dy) < 0 ? -1 : 1;
  int64_t minorDelta = xMajor ? dy : dx;
  int64_t majorLow = xMajor ? left : top, majorHigh = xMajor ? right : bottom;
  int64_t minorLow = xMajor ? top : left, minorHigh = xMajor ? bottom : right;
  // Steps i with majorLow <= major0 + majorDir * i <= majorHigh.
  int64_t first = majorDir > 0 ? majorLow - major0 : major0 - majorHigh;
  int64_t last = majorDir > 0 ? majorHigh - major0 : major0 - majorLow;
  first = std::max<int64_t>(first, 0);
  last = std::min(last, steps);
  if (first > last) return;
  // The rounded offset floor((2 i |minorDelta| + steps) / (2 steps)) follows from step to step
  // by its remainder: a division for the first step only.
  const int64_t divisor = 2 * std::max<int64_t>(steps, 1), increment = 2 * std::llabs(minorDelta);
  const int64_t minorDir = minorDelta < 0 ? -1 : 1;
  int64_t scaled = steps > 0 ? 2 * first * std::llabs(minorDelta) + steps : 0;
  int64_t offset = scaled / divisor, remainder = scaled % divisor;
  uint8_t* pixels = frame_buffer::Pixels();
  const int64_t width = Width();
  const uint8_t value = Fit(colour);
  for (int64_t i = first; i <= last; ++i) {
    int64_t major = major0 + majorDir * i, minor = minor0 + minorDir * offset;
    if (minor >= minorLow && minor <= minorHigh)
      pixels[size_t((xMajor ? minor * width + major : major * width + minor))] = value;
    remainder += increment;
    if (remainder >= divisor) {
      remainder -= divisor;
      ++offset;
    }
  }
}

void DrawLine(int x1, int y1, int x2, int y2, uint8_t colour) {
  DrawLine(x1, y1, x2, y2, colour, {0, 0, Width() - 1, Height() - 1});
}

void FillScreen(uint8_t colour) {
  if (InGraphicsMode()) std::fill_n(frame_buffer::Pixels(), size_t(Width()) * size_t(Height()), Fit(colour));
}

}  // namespace vga
