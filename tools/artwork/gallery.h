#pragma once
// The demo directory the viewer opens by default: our own ANSI and Avatar pieces, a subdirectory,
// the description file and copies of the three fonts.
#include <cstdint>
#include <vector>

#include "tools/artwork/artwork.h"

namespace artwork {

std::vector<OutputFile> MakeGallery(const std::vector<std::vector<uint8_t>>& fonts, Problems& problems);

}  // namespace artwork
