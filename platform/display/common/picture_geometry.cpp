#include "platform/display/common/picture_geometry.h"

#include <algorithm>
#include <cstring>

namespace display {
namespace {

// A whole multiple is used while it covers at least this share of the largest 4:3 picture the
// window could hold; below it the borders would waste the window, so the picture is fitted.
constexpr int kWholeMultipleShareNum = 3, kWholeMultipleShareDen = 4;

// Room left on the desktop for the window's frame and title bar.
constexpr int kDecorationHeight = 64;

Rect Centred(Size output, int w, int h) { return {(output.w - w) / 2, (output.h - h) / 2, w, h}; }

// Linear weights in 256ths.
constexpr int kWeightOne = 256;

// Where one picture pixel along an axis takes its colour from: two source pixels and the share
// of the second (0: the first alone).
struct Tap {
  int first = 0, second = 0, weight = 0;
};

// A linear filter samples the enlarged line at each picture pixel's centre; the enlarged pixels
// on either side of that point belong to at most two source pixels.
std::vector<Tap> Taps(int source, int picture) {
  const int64_t factor = std::max<int64_t>(1, (int64_t(picture) + source - 1) / source);
  const int64_t enlarged = source * factor;
  std::vector<Tap> taps(picture);
  for (int p = 0; p < picture; ++p) {
    int64_t centre = std::max<int64_t>(0, (2 * p + 1) * enlarged * kWeightOne / (2 * int64_t(picture)) - kWeightOne / 2);
    int64_t left = centre / kWeightOne, right = std::min(left + 1, enlarged - 1);
    Tap& tap = taps[p];
    tap.first = int(left / factor);
    tap.second = int(right / factor);
    tap.weight = tap.first == tap.second ? 0 : int(centre % kWeightOne);
  }
  return taps;
}

// One axis of the scaling: each picture pixel's tap, and for each source pixel the picture
// pixels [reachedFrom, reachedTo) that take from it. Kept for the last sizes asked for: a window
// scales at one size for a long time, a few changed pixels at a time (on its one thread).
struct Axis {
  int source = 0, picture = 0;
  std::vector<Tap> taps;
  std::vector<int> reachedFrom, reachedTo;
};

const Axis& AxisFor(Axis& kept, int source, int picture) {
  if (kept.source == source && kept.picture == picture) return kept;
  kept = {source, picture, Taps(source, picture), std::vector<int>(size_t(source)), std::vector<int>(size_t(source))};
  // Taps never run backwards, so each source pixel's picture pixels follow on from the last one's.
  int from = 0, to = 0;
  for (int s = 0; s < source; ++s) {
    while (from < picture && std::max(kept.taps[size_t(from)].first, kept.taps[size_t(from)].second) < s) ++from;
    while (to < picture && kept.taps[size_t(to)].first <= s) ++to;
    kept.reachedFrom[size_t(s)] = from;
    kept.reachedTo[size_t(s)] = to;
  }
  return kept;
}

// Two pixels mixed, their four bytes at once as 16-bit lanes of a word (no lane overflows:
// 255 x 256 + 128 < 65536).
uint32_t BlendPixel(const uint8_t* a, const uint8_t* b, int weight) {
  auto lanes = [](const uint8_t* p) {
    uint32_t bytes;
    std::memcpy(&bytes, p, 4);
    uint64_t x = bytes;
    x = (x | x << 16) & 0x0000FFFF0000FFFFull;
    return (x | x << 8) & 0x00FF00FF00FF00FFull;
  };
  uint64_t mixed = (lanes(a) * uint64_t(kWeightOne - weight) + lanes(b) * uint64_t(weight) + 0x0080008000800080ull) >> 8;
  mixed &= 0x00FF00FF00FF00FFull;
  mixed = (mixed | mixed >> 8) & 0x0000FFFF0000FFFFull;
  return uint32_t(mixed | mixed >> 16);
}

// Two lines of pixels mixed: sixteen bytes at a time in 16-bit lanes, the last few pixels (all
// of a narrow area's) one at a time.
void Blend(const uint8_t* a, const uint8_t* b, int weight, uint8_t* out, size_t bytes) {
  const uint16_t second = uint16_t(weight), first = uint16_t(kWeightOne - weight);
  const size_t wide = bytes & ~size_t(15);
  for (size_t i = 0; i < wide; ++i) out[i] = uint8_t(uint16_t(a[i] * first + b[i] * second + kWeightOne / 2) >> 8);
  for (size_t i = wide; i < bytes; i += 4) {
    const uint32_t pixel = BlendPixel(a + i, b + i, weight);
    std::memcpy(out + i, &pixel, 4);
  }
}

// A picture row's columns [from, from + count) where the picture is a whole multiple `repeat` of
// the frame's width: each pixel of `line` (which starts at source column from / repeat) repeated.
void Repeat(const uint8_t* line, int repeat, int from, int count, uint8_t* out) {
  if (repeat == 1) {
    std::memcpy(out, line, size_t(count) * 4);
    return;
  }
  const int end = from + count;
  int p = from;
  auto put = [&](int stop) {
    uint32_t pixel;
    std::memcpy(&pixel, line, 4);
    line += 4;
    for (; p < stop; ++p, out += 4) std::memcpy(out, &pixel, 4);
  };
  if (p % repeat != 0) put(std::min(end, (p / repeat + 1) * repeat));
  const int wholeEnd = end - end % repeat;
  if (repeat == 2) {
    // The usual doubling, two picture pixels a store.
    for (; p < wholeEnd; p += 2, line += 4, out += 8) {
      uint32_t pixel;
      std::memcpy(&pixel, line, 4);
      const uint64_t two = uint64_t(pixel) << 32 | pixel;
      std::memcpy(out, &two, 8);
    }
  } else {
    while (p < wholeEnd) put(p + repeat);
  }
  if (p < end) put(end);
}

Rect AreaReached(const Axis& columns, const Axis& rows, int x0, int y0, int x1, int y1) {
  Rect area{columns.reachedFrom[size_t(x0)], rows.reachedFrom[size_t(y0)], 0, 0};
  area.w = columns.reachedTo[size_t(x1 - 1)] - area.x;
  area.h = rows.reachedTo[size_t(y1 - 1)] - area.y;
  return area;
}

// Where the width is a whole multiple: each picture row, one source row or a blend of two, is
// blended at the frame's width (blending rows and repeating pixels commute) and then repeated.
void ScaleRepeatingColumns(const vga::Frame& frame, const Axis& rows, int repeat, Rect area, const PictureTarget& target) {
  const int firstColumn = area.x / repeat, endColumn = (area.x + area.w - 1) / repeat + 1;
  const size_t lineBytes = size_t(endColumn - firstColumn) * 4;
  static std::vector<uint8_t> blended;
  blended.resize(lineBytes);
  auto at = [&](int row) { return &frame.rgba[(size_t(row) * size_t(frame.width) + size_t(firstColumn)) * 4]; };
  for (int y = area.y; y < area.y + area.h; ++y) {
    const Tap& tap = rows.taps[size_t(y)];
    const uint8_t* line = at(tap.first);
    if (tap.weight != 0) {
      Blend(line, at(tap.second), tap.weight, blended.data(), lineBytes);
      line = blended.data();
    }
    Repeat(line, repeat, area.x, area.w, target.pixels + size_t(y) * target.pitch + size_t(area.x) * 4);
  }
}

// Any other size: the source rows the area takes from, each scaled across once; each picture row
// is one of them or a blend of two.
void ScaleAcrossThenDown(const vga::Frame& frame, const Axis& columns, const Axis& rows, Rect area,
                         const PictureTarget& target) {
  const int firstSource = rows.taps[size_t(area.y)].first, lastSource = rows.taps[size_t(area.y + area.h - 1)].second;
  const size_t areaBytes = size_t(area.w) * 4;
  static std::vector<uint8_t> across;
  across.resize(size_t(lastSource - firstSource + 1) * areaBytes);
  for (int y = firstSource; y <= lastSource; ++y) {
    const uint8_t* src = &frame.rgba[size_t(y) * size_t(frame.width) * 4];
    uint8_t* dst = &across[size_t(y - firstSource) * areaBytes];
    for (int x = 0; x < area.w; ++x) {
      const Tap& tap = columns.taps[size_t(area.x + x)];
      if (tap.weight == 0) {
        std::memcpy(dst + x * 4, src + tap.first * 4, 4);
      } else {
        const uint32_t pixel = BlendPixel(src + tap.first * 4, src + tap.second * 4, tap.weight);
        std::memcpy(dst + x * 4, &pixel, 4);
      }
    }
  }
  for (int y = area.y; y < area.y + area.h; ++y) {
    const Tap& tap = rows.taps[size_t(y)];
    uint8_t* dst = target.pixels + size_t(y) * target.pitch + size_t(area.x) * 4;
    const uint8_t* first = &across[size_t(tap.first - firstSource) * areaBytes];
    if (tap.weight == 0)
      std::memcpy(dst, first, areaBytes);
    else
      Blend(first, &across[size_t(tap.second - firstSource) * areaBytes], tap.weight, dst, areaBytes);
  }
}

bool Scalable(const vga::Frame& frame, Size picture) {
  return picture.w > 0 && picture.h > 0 && frame.width > 0 && frame.height > 0 &&
         frame.rgba.size() >= size_t(frame.width) * frame.height * 4;
}

}  // namespace

Size MonitorSize(Size frame) {
  if (frame.w <= 0 || frame.h <= 0) return {0, 0};
  if (frame.h * 4 <= frame.w * 3) return {frame.w, frame.w * 3 / 4};
  return {frame.h * 4 / 3, frame.h};
}

Rect PictureRect(Size output, Size monitor) {
  if (output.w <= 0 || output.h <= 0 || monitor.w <= 0 || monitor.h <= 0) return {};
  Size fit = int64_t(output.w) * monitor.h <= int64_t(output.h) * monitor.w
                 ? Size{output.w, int(int64_t(output.w) * monitor.h / monitor.w)}
                 : Size{int(int64_t(output.h) * monitor.w / monitor.h), output.h};
  int multiple = std::min(output.w / monitor.w, output.h / monitor.h);
  if (multiple >= 1 &&
      int64_t(multiple) * monitor.w * kWholeMultipleShareDen >= int64_t(fit.w) * kWholeMultipleShareNum)
    return Centred(output, multiple * monitor.w, multiple * monitor.h);
  return Centred(output, fit.w, fit.h);
}

int InitialScale(Size usable, Size monitor) {
  if (monitor.w <= 0 || monitor.h <= 0) return 1;
  return std::max(1, std::min(usable.w / monitor.w, (usable.h - kDecorationHeight) / monitor.h));
}

Rect ScaleToPicture(const vga::Frame& frame, Size picture, std::vector<uint8_t>& rgba, Rect changed) {
  const size_t bytes = size_t(std::max(picture.w, 0)) * std::max(picture.h, 0) * 4;
  if (!Scalable(frame, picture)) {
    rgba.assign(bytes, 0);
    return {0, 0, std::max(picture.w, 0), std::max(picture.h, 0)};
  }
  if (rgba.size() != bytes) {
    rgba.resize(bytes);
    changed = kWholeFrame;
  }
  return ScaleToPicture(frame, picture, PictureTarget{rgba.data(), size_t(picture.w) * 4}, changed);
}

Rect ScaleToPicture(const vga::Frame& frame, Size picture, const PictureTarget& target, Rect changed) {
  if (!Scalable(frame, picture)) {
    for (int y = 0; y < std::max(picture.h, 0); ++y) std::memset(target.pixels + size_t(y) * target.pitch, 0, size_t(std::max(picture.w, 0)) * 4);
    return {0, 0, std::max(picture.w, 0), std::max(picture.h, 0)};
  }
  const int x0 = std::max(changed.x, 0), y0 = std::max(changed.y, 0);
  const int x1 = int(std::min<int64_t>(int64_t(changed.x) + changed.w, frame.width));
  const int y1 = int(std::min<int64_t>(int64_t(changed.y) + changed.h, frame.height));
  if (x0 >= x1 || y0 >= y1) return {};
  static Axis keptColumns, keptRows;
  const Axis& columns = AxisFor(keptColumns, frame.width, picture.w);
  const Axis& rows = AxisFor(keptRows, frame.height, picture.h);
  const Rect area = AreaReached(columns, rows, x0, y0, x1, y1);
  if (area.w <= 0 || area.h <= 0) return {};
  if (picture.w % frame.width == 0)
    ScaleRepeatingColumns(frame, rows, picture.w / frame.width, area, target);
  else
    ScaleAcrossThenDown(frame, columns, rows, area, target);
  return area;
}

Cell CellAt(int x, int y, Rect picture, int columns, int rows) {
  if (picture.w <= 0 || picture.h <= 0 || columns <= 0 || rows <= 0) return {};
  auto along = [](int p, int start, int length, int cells) {
    return std::clamp(int(int64_t(p - start) * cells / length), 0, cells - 1);
  };
  return {along(x, picture.x, picture.w, columns), along(y, picture.y, picture.h, rows)};
}

}  // namespace display
