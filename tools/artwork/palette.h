#pragma once
// Names for the sixteen text colours of the PC and the code page 437 characters our art is made of.
#include <cstdint>

namespace artwork {

constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6, kGrey = 7,
              kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11, kLightRed = 12, kLightMagenta = 13,
              kYellow = 14, kWhite = 15;

constexpr uint8_t kLightShade = 176, kMediumShade = 177, kDarkShade = 178, kFullBlock = 219, kLowerHalf = 220,
                  kUpperHalf = 223, kRule = 196, kBulletDot = 249, kMiddleDot = 250, kSquare = 254, kSun = 15;

}  // namespace artwork
