#include "platform/bios/video_palettes.h"

#include <cstddef>

namespace bios::palettes {
namespace {

// EGA colour bits: 0-2 blue, green, red at two thirds, 3-5 the same at one third.
uint8_t EgaComponent(int colour, int bit) {
  return uint8_t((colour >> bit & 1 ? 0x2A : 0) + (colour >> (bit + 3) & 1 ? 0x15 : 0));
}

void SetEntry(Palette& p, int index, uint8_t red, uint8_t green, uint8_t blue) {
  p[std::size_t(index) * 3] = red;
  p[std::size_t(index) * 3 + 1] = green;
  p[std::size_t(index) * 3 + 2] = blue;
}

Palette MakeEga() {
  Palette p{};
  for (int i = 0; i < 64; ++i) SetEntry(p, i, EgaComponent(i, 2), EgaComponent(i, 1), EgaComponent(i, 0));
  return p;
}

constexpr uint8_t kSixteen[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x2A}, {0x00, 0x2A, 0x00}, {0x00, 0x2A, 0x2A},
    {0x2A, 0x00, 0x00}, {0x2A, 0x00, 0x2A}, {0x2A, 0x15, 0x00}, {0x2A, 0x2A, 0x2A},
    {0x15, 0x15, 0x15}, {0x15, 0x15, 0x3F}, {0x15, 0x3F, 0x15}, {0x15, 0x3F, 0x3F},
    {0x3F, 0x15, 0x15}, {0x3F, 0x15, 0x3F}, {0x3F, 0x3F, 0x15}, {0x3F, 0x3F, 0x3F}};
constexpr uint8_t kGreys[16] = {0x00, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x18,
                                0x1C, 0x20, 0x24, 0x28, 0x2D, 0x32, 0x38, 0x3F};
// Nine hue wheels of 24 steps: three intensities, each at three saturations, given as the five
// component levels from the weakest to the strongest.
constexpr uint8_t kWheelLevels[9][5] = {
    {0x00, 0x10, 0x1F, 0x2F, 0x3F}, {0x1F, 0x27, 0x2F, 0x37, 0x3F}, {0x2D, 0x31, 0x36, 0x3A, 0x3F},
    {0x00, 0x07, 0x0E, 0x15, 0x1C}, {0x0E, 0x11, 0x15, 0x18, 0x1C}, {0x14, 0x16, 0x18, 0x1A, 0x1C},
    {0x00, 0x04, 0x08, 0x0C, 0x10}, {0x08, 0x0A, 0x0C, 0x0E, 0x10}, {0x0B, 0x0C, 0x0D, 0x0F, 0x10}};
// The wheel from blue through magenta, red, yellow, green and cyan, as level numbers.
constexpr uint8_t kWheel[24][3] = {
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};

Palette MakeDefault256() {
  Palette p{};
  for (int i = 0; i < 16; ++i) SetEntry(p, i, kSixteen[i][0], kSixteen[i][1], kSixteen[i][2]);
  for (int i = 0; i < 16; ++i) SetEntry(p, 16 + i, kGreys[i], kGreys[i], kGreys[i]);
  int index = 32;
  for (const auto& levels : kWheelLevels)
    for (const auto& step : kWheel) SetEntry(p, index++, levels[step[0]], levels[step[1]], levels[step[2]]);
  return p;
}

}  // namespace

const Palette& Ega() {
  static const Palette p = MakeEga();
  return p;
}

const Palette& Default256() {
  static const Palette p = MakeDefault256();
  return p;
}

}  // namespace bios::palettes
