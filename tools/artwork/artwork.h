#pragma once
// Everything the generator makes: the built-in screens, the fonts and the demo gallery.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/artwork/screen_format.h"

namespace artwork {

struct OutputFile {
  std::string path;  // from the project's root
  std::string bytes;
};

// Every generated file, made from the plain VGA font. Each broken rule goes into problems; the
// files are only good when it stays empty.
std::vector<OutputFile> MakeArtwork(const std::vector<uint8_t>& plainFont, Problems& problems);

}  // namespace artwork
