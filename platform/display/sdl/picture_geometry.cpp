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

void StretchToMonitor(const vga::Frame& frame, Size monitor, std::vector<uint8_t>& rgba) {
  rgba.resize(size_t(monitor.w) * monitor.h * 4);
  if (frame.width <= 0 || frame.height <= 0 || frame.rgba.size() < size_t(frame.width) * frame.height * 4) {
    std::fill(rgba.begin(), rgba.end(), 0);
    return;
  }
  std::vector<int> sourceColumn(monitor.w);
  for (int x = 0; x < monitor.w; ++x) sourceColumn[x] = int(int64_t(x) * frame.width / monitor.w);
  bool sameWidth = monitor.w == frame.width;
  for (int y = 0; y < monitor.h; ++y) {
    const uint8_t* src = &frame.rgba[size_t(int64_t(y) * frame.height / monitor.h) * frame.width * 4];
    uint8_t* dst = &rgba[size_t(y) * monitor.w * 4];
    if (sameWidth) {
      std::memcpy(dst, src, size_t(monitor.w) * 4);
      continue;
    }
    for (int x = 0; x < monitor.w; ++x) std::memcpy(dst + x * 4, src + sourceColumn[x] * 4, 4);
  }
}

Cell CellAt(int x, int y, Rect picture, int columns, int rows) {
  if (picture.w <= 0 || picture.h <= 0 || columns <= 0 || rows <= 0) return {};
  auto along = [](int p, int start, int length, int cells) {
    return std::clamp(int(int64_t(p - start) * cells / length), 0, cells - 1);
  };
  return {along(x, picture.x, picture.w, columns), along(y, picture.y, picture.h, rows)};
}

}  // namespace sdl
