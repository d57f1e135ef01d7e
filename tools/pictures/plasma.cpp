// A demo-scene plasma behind the group's name, with a palette of 6-bit DAC values.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "resources/platform/embedded.h"
#include "tools/pictures/picture.h"

namespace pictures {
namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kPlasmaColours = 224;
constexpr int kShadow = 224, kLetters = 225, kLetterShades = 31;
constexpr int kScaleX = 10, kScaleY = 10, kGlyphHeight = 16;
constexpr const char* kName = "BRISEN";

// Values stay in the DAC's 0..63 and are not scaled up to 8 bits.
uint8_t Six(double v) { return uint8_t(std::clamp(std::lround(v), 0L, 63L)); }

void Put(Picture& p, int index, double r, double g, double b) {
  p.palette[size_t(3 * index)] = Six(r);
  p.palette[size_t(3 * index + 1)] = Six(g);
  p.palette[size_t(3 * index + 2)] = Six(b);
}

// Four sines add up to -4..4, which is mapped to 0..1.
double PlasmaValue(int x, int y) {
  double dx = x - 320.0, dy = y - 240.0;
  double v = std::sin(x / 41.0) + std::sin(y / 29.0) + std::sin((x + y) / 53.0) +
             std::sin(std::sqrt(dx * dx + dy * dy) / 23.0);
  return (v + 4) / 8;
}

bool GlyphBit(const resources::Blob& font, char c, int row, int column) {
  // Without a font every bit reads as clear, so the plasma is drawn with no name.
  return font && (font.data[size_t(uint8_t(c)) * kGlyphHeight + size_t(row)] >> (7 - column) & 1);
}

}  // namespace

Picture Plasma() {
  Picture p = Canvas(kWidth, kHeight);
  const double turn = 2 * std::numbers::pi / kPlasmaColours;
  // Each sine completes one turn over the 224 entries, so the last colour runs into the first
  // without a seam.
  for (int i = 0; i < kPlasmaColours; ++i)
    Put(p, i, 32 + 31 * std::sin(i * turn), 28 + 27 * std::sin(i * turn + 2.1), 34 + 29 * std::sin(i * turn + 4.2));
  Put(p, kShadow, 0, 0, 4);
  for (int i = 0; i < kLetterShades; ++i) {
    double t = double(i) / (kLetterShades - 1);
    Put(p, kLetters + i, 63, 60 - 34 * t, 30 - 28 * t);
  }
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // A value near 1 can reach 224, which would be the shadow's entry; the remainder wraps it to
      // 0, where the colours join up.
      double v = PlasmaValue(x, y) * kPlasmaColours + Dither(x, y);
      p.At(x, y) = uint8_t(int(v) % kPlasmaColours);
    }

  // The name in the ROM font's letters, ten times their size, over a shadow.
  const resources::Blob font = resources::platform::Find("rom8x16.bin");
  const int letters = int(std::char_traits<char>::length(kName));
  const int left = (kWidth - letters * 8 * kScaleX) / 2, top = (kHeight - kGlyphHeight * kScaleY) / 2;
  // The shadow goes first, so that the letters cover it where they overlap.
  for (int pass = 0; pass < 2; ++pass) {
    int offset = pass == 0 ? 8 : 0;
    for (int y = 0; y < kGlyphHeight * kScaleY; ++y)
      for (int x = 0; x < letters * 8 * kScaleX; ++x) {
        // Each letter is 80 pixels wide: x = 95 falls in letter 1, column 1.
        if (!GlyphBit(font, kName[x / (8 * kScaleX)], y / kScaleY, x / kScaleX % 8)) continue;
        // Dithering blends neighbouring shades. In the bottom rows the sum can reach 31, and
        // kLetters + 31 is 256, which would wrap to entry 0 without the clamp.
        int shade = std::clamp(int(double(y) / (kGlyphHeight * kScaleY) * kLetterShades + Dither(x, y) - 0.5), 0,
                               kLetterShades - 1);
        p.At(left + x + offset, top + y + offset) = uint8_t(pass == 0 ? kShadow : kLetters + shade);
      }
  }
  return p;
}

}  // namespace pictures
