#include "platform/display/sdl/picture_geometry.h"

#include <algorithm>
#include <cstring>

namespace sdl {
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

void Blend(const uint8_t* a, const uint8_t* b, int weight, uint8_t* out, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i)
    out[i] = uint8_t((a[i] * (kWeightOne - weight) + b[i] * weight + kWeightOne / 2) / kWeightOne);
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

RowSpan ScaleToPicture(const vga::Frame& frame, Size picture, std::vector<uint8_t>& rgba, int firstChangedRow,
                       int lastChangedRow) {
  const size_t bytes = size_t(std::max(picture.w, 0)) * std::max(picture.h, 0) * 4;
  if (picture.w <= 0 || picture.h <= 0 || frame.width <= 0 || frame.height <= 0 ||
      frame.rgba.size() < size_t(frame.width) * frame.height * 4) {
    rgba.assign(bytes, 0);
    return {0, std::max(picture.h, 0)};
  }
  if (rgba.size() != bytes) {
    rgba.resize(bytes);
    firstChangedRow = 0, lastChangedRow = INT32_MAX;
  }
  std::vector<Tap> columns = Taps(frame.width, picture.w), rows = Taps(frame.height, picture.h);
  // The picture rows that take from a changed row; taps never run backwards.
  RowSpan span;
  while (span.begin < picture.h && std::max(rows[span.begin].first, rows[span.begin].second) < firstChangedRow)
    ++span.begin;
  span.end = span.begin;
  while (span.end < picture.h && rows[span.end].first <= lastChangedRow) ++span.end;
  if (span.begin == span.end) return span;

  // The source rows those take from, each scaled across once (used as it is when the width
  // stays); each picture row is one of them or a blend of two.
  const int firstSource = rows[span.begin].first, lastSource = rows[span.end - 1].second;
  const size_t rowBytes = size_t(picture.w) * 4;
  const bool sameWidth = picture.w == frame.width;
  std::vector<uint8_t> across(sameWidth ? 0 : size_t(lastSource - firstSource + 1) * rowBytes);
  std::vector<const uint8_t*> scaledRow(lastSource - firstSource + 1);
  for (int y = firstSource; y <= lastSource; ++y) {
    const uint8_t* src = &frame.rgba[size_t(y) * frame.width * 4];
    if (sameWidth) {
      scaledRow[y - firstSource] = src;
      continue;
    }
    uint8_t* dst = &across[size_t(y - firstSource) * rowBytes];
    scaledRow[y - firstSource] = dst;
    for (int x = 0; x < picture.w; ++x) {
      const Tap& tap = columns[x];
      if (tap.weight == 0)
        std::memcpy(dst + x * 4, src + tap.first * 4, 4);
      else
        Blend(src + tap.first * 4, src + tap.second * 4, tap.weight, dst + x * 4, 4);
    }
  }
  for (int y = span.begin; y < span.end; ++y) {
    const Tap& tap = rows[y];
    uint8_t* dst = &rgba[size_t(y) * rowBytes];
    const uint8_t* first = scaledRow[tap.first - firstSource];
    if (tap.weight == 0)
      std::memcpy(dst, first, rowBytes);
    else
      Blend(first, scaledRow[tap.second - firstSource], tap.weight, dst, rowBytes);
  }
  return span;
}

Cell CellAt(int x, int y, Rect picture, int columns, int rows) {
  if (picture.w <= 0 || picture.h <= 0 || columns <= 0 || rows <= 0) return {};
  auto along = [](int p, int start, int length, int cells) {
    return std::clamp(int(int64_t(p - start) * cells / length), 0, cells - 1);
  };
  return {along(x, picture.x, picture.w, columns), along(y, picture.y, picture.h, rows)};
}

}  // namespace sdl
