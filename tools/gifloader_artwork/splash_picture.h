#pragma once
// gifloader's picture: a sunset over a neon grid with the group's name in chrome, 640x480 in
// 256 colours.
#include <cstdint>
#include <vector>

#include "tools/pictures/picture.h"

namespace gifloader_artwork {

// The lettering comes from the credits font (see credits_font.h).
pictures::Picture DrawSplashPicture(const std::vector<uint8_t>& creditsFont);

}  // namespace gifloader_artwork
