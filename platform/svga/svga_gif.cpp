// GIF87a pictures: the header's facts, and the first image drawn into the frame buffer.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/svga/gif_reader.h"
#include "platform/svga/svga.h"
#include "platform/svga/viewport.h"
#include "platform/time/clock.h"
#include "platform/vga/frame_buffer.h"
#include "platform/vga/modes.h"
#include "platform/vga/vga.h"

namespace {

// A 486 with a fast SuperVGA stored about a million decoded pixels a second: a 640x480 picture
// appears in a third of a second, 1024x768 in under a second. The drawing keeps that pace in
// machine time, so the picture shows line by line as it did.
constexpr double kMicrosPerStoredPixel = 1.0;
// Rows outside the screen are decoded at full speed, without the pace's waits; a picture of
// many millions of such pixels keeps the display served meanwhile, so that closing the window
// ends it at once.
constexpr int64_t kUnpacedPixelsBetweenServices = 1 << 20;

// The part of an image row at screen row `y` that falls inside the viewport and the screen.
struct RowSpan {
  int first, last;  // screen columns, inclusive; first > last when nothing shows
};

RowSpan VisibleSpan(const vga::ClipRect& clip, int x, int width) {
  int left = std::max({clip.left, 0, x}), right = std::min({clip.right, vga::Width() - 1, x + width - 1});
  return {left, right};
}

bool RowVisible(const vga::ClipRect& clip, int y) {
  return y >= std::max(clip.top, 0) && y <= std::min(clip.bottom, vga::Height() - 1);
}

void StoreRow(const uint8_t* row, int x, int y, RowSpan span) {
  if (vga::CurrentMode().picture == vga::Picture::TwoFiftySixColours) {
    std::memcpy(vga::frame_buffer::Pixels() + size_t(y) * size_t(vga::Width()) + size_t(span.first),
                row + (span.first - x), size_t(span.last - span.first + 1));
    return;
  }
  for (int sx = span.first; sx <= span.last; ++sx) vga::PutPixel(sx, y, row[sx - x]);
}

}  // namespace

int16_t SvgaGifInfo(const std::string& fileName, int16_t& width, int16_t& height, int16_t& colours,
                    PaletteBuffer& buffer) {
  svga::GifReader gif;
  int16_t code = gif.Open(fileName);
  if (code != kGifOk) return code;
  const ColorMapObject& table = gif.ColourTable();
  buffer.fill(0);
  for (int i = 0; i < table.ColorCount && i < 256; ++i) {
    buffer[size_t(3 * i)] = table.Colors[i].Red;
    buffer[size_t(3 * i + 1)] = table.Colors[i].Green;
    buffer[size_t(3 * i + 2)] = table.Colors[i].Blue;
  }
  width = int16_t(gif.Image().Width);
  height = int16_t(gif.Image().Height);
  colours = int16_t(table.ColorCount);
  return kGifOk;
}

int16_t SvgaGifDraw(int16_t mode, int16_t x, int16_t y, const std::string& fileName) {
  if (mode == 0) return kGifOk;
  svga::GifReader gif;
  int16_t code = gif.Open(fileName);
  if (code != kGifOk) return code;
  const vga::ClipRect& clip = svga::Viewport();
  int width = gif.Image().Width, height = gif.Image().Height;
  // A picture without pixels is drawn at once: giflib would read to the data's end for its first
  // empty row and past it for the next.
  if (width == 0) return kGifOk;
  RowSpan span = VisibleSpan(clip, x, width);
  std::vector<uint8_t> row(static_cast<size_t>(width));
  timing::Micros start = timing::Now();
  double stored = 0;
  int64_t unpaced = 0;
  for (int r = 0; r < height; ++r) {
    if (!gif.ReadRow(row.data())) return kGifFault;
    int sy = y + r;
    if (!RowVisible(clip, sy) || span.first > span.last) {
      if ((unpaced += width) >= kUnpacedPixelsBetweenServices) {
        unpaced = 0;
        timing::KeepServed();
      }
      continue;
    }
    StoreRow(row.data(), x, sy, span);
    stored += span.last - span.first + 1;
    timing::SleepUntil(start + timing::Micros(stored * kMicrosPerStoredPixel));
  }
  return kGifOk;
}
