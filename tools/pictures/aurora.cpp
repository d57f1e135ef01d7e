// Northern lights over mountains and a still lake, with a palette of 8-bit values.
#include <algorithm>
#include <cmath>

#include "tools/pictures/picture.h"

namespace pictures {
namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kShore = 360;
// Palette: 15 sky heights x 16 glow levels, then mountain shades, then stars.
constexpr int kSkyLevels = 15, kGlowLevels = 16;
constexpr int kMountain = 240, kMountainShades = 12;
constexpr int kStar = 252;

struct Rgb {
  double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb Sky(double height) {  // 0 at the top, 1 at the horizon
  const Rgb top{3, 5, 24}, middle{12, 22, 64}, horizon{74, 42, 96};
  return height < 0.6 ? Mix(top, middle, height / 0.6) : Mix(middle, horizon, (height - 0.6) / 0.4);
}

Rgb Glow(double height) {  // green low in the curtain, violet towards its top
  return height > 0.4 ? Rgb{60, 255, 150} : Mix(Rgb{190, 90, 230}, Rgb{60, 255, 150}, height / 0.4);
}

void Put(Picture& p, int index, Rgb c) {
  auto byte = [](double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); };
  p.palette[size_t(3 * index)] = byte(c.r);
  p.palette[size_t(3 * index + 1)] = byte(c.g);
  p.palette[size_t(3 * index + 2)] = byte(c.b);
}

double Hash(int x, int y) {
  uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return (h & 0xFFFFFF) / double(0x1000000);
}

int Level(double value, int levels, int x, int y) {
  return std::clamp(int(std::floor(value * (levels - 1) + Dither(x, y))), 0, levels - 1);
}

double Ridge(int x) {
  return 292 + 38 * std::sin(x * 0.011 + 0.7) + 22 * std::sin(x * 0.029 + 2.1) + 7 * std::sin(x * 0.093);
}

// How bright the curtains are at a point: a sharp lower edge, fading upwards, in rays.
double Curtain(int x, int y) {
  double total = 0;
  const double phases[] = {0.0, 2.4};
  for (int c = 0; c < 2; ++c) {
    double edge = 215 - 70 * c + 45 * std::sin(x * 0.0075 + phases[c]) + 14 * std::sin(x * 0.027 + 3 * c);
    double above = edge - y;
    double vertical = above >= 0 ? std::exp(-above / (70.0 - 20 * c)) : std::exp(above / 3.0);
    double rays = 0.55 + 0.45 * std::pow(std::sin(x * 0.21 + 2.5 * std::sin(x * 0.043 + c)), 2);
    total += vertical * rays * (c == 0 ? 1.0 : 0.6);
  }
  return std::min(total, 1.0);
}

}  // namespace

Picture Aurora() {
  Picture p = Canvas(kWidth, kHeight);
  for (int s = 0; s < kSkyLevels; ++s)
    for (int a = 0; a < kGlowLevels; ++a) {
      double height = double(s) / (kSkyLevels - 1);
      Put(p, s * kGlowLevels + a, Mix(Sky(height), Glow(height), std::pow(double(a) / (kGlowLevels - 1), 1.3)));
    }
  for (int m = 0; m < kMountainShades; ++m)
    Put(p, kMountain + m, Mix(Rgb{4, 5, 14}, Rgb{205, 212, 236}, std::pow(double(m) / (kMountainShades - 1), 1.6)));
  for (int i = 0; i < 4; ++i) Put(p, kStar + i, Mix(Rgb{110, 110, 150}, Rgb{255, 255, 255}, i / 3.0));

  for (int y = 0; y < kShore; ++y)
    for (int x = 0; x < kWidth; ++x) {
      double ridge = Ridge(x);
      if (y >= ridge) {
        // Lit from the left: slopes that fall to the right are bright, snow near the peaks.
        double slope = (Ridge(x + 6) - Ridge(x - 6)) / 12;
        double light = std::clamp(0.18 + 0.5 * slope, 0.05, 0.6);
        if (y - ridge < (300 - ridge) * 0.5 + 6 * Hash(x, 7)) light += 0.35;
        light *= 1.0 - 0.5 * (y - ridge) / (kShore - ridge + 1);
        p.At(x, y) = uint8_t(kMountain + Level(light, kMountainShades, x, y));
        continue;
      }
      int glow = Level(Curtain(x, y), kGlowLevels, x, y);
      int sky = Level(double(y) / kShore, kSkyLevels, x, y);
      double star = Hash(x, y);
      if (glow < 3 && star < 0.0025) {
        p.At(x, y) = uint8_t(kStar + int(star * 1600) % 4);
        continue;
      }
      p.At(x, y) = uint8_t(sky * kGlowLevels + glow);
    }
  // The lake mirrors what stands above the shore, rippled and dimmed.
  for (int y = kShore; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      int depth = y - kShore;
      int ripple = int(std::lround(2.5 * std::sin(depth * 0.9 + x * 0.015) * (1 + depth / 60.0)));
      int sx = std::clamp(x + ripple, 0, kWidth - 1), sy = std::clamp(kShore - 1 - int(depth * 1.15), 0, kShore - 1);
      int shown = p.At(sx, sy);
      if (shown >= kStar) {
        shown = kMountain + 2;
      } else if (shown >= kMountain) {
        shown = kMountain + std::max(0, (shown - kMountain) / 3);
      } else {
        shown = (shown / kGlowLevels) * kGlowLevels + (shown % kGlowLevels) * 3 / 5;
      }
      p.At(x, y) = uint8_t(shown);
    }
  return p;
}

}  // namespace pictures
