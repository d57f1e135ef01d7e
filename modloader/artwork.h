#pragma once
// The artwork stored in the program: the picture and its palette, packed, and the end screen.
#include <cstdint>

#include "resources/resources.h"

constexpr uint16_t kPictureBytes = 64000;   // 320x200, one byte a pixel, top row first
constexpr uint16_t kPaletteBytes = 768;
constexpr uint16_t kEndScreenBytes = 4000;  // 80x25 character and attribute pairs

resources::Blob PicturePacked();
resources::Blob PalettePacked();
resources::Blob EndScreen();
