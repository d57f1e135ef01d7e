#include "tools/artwork/gallery.h"

namespace artwork {

std::vector<OutputFile> MakeGallery(const std::vector<std::vector<uint8_t>>& fonts, Problems&) {
  std::vector<OutputFile> files;
  for (size_t i = 0; i < fonts.size(); ++i)
    files.push_back({"gallery/BRV-FNT" + std::to_string(i + 1) + ".BIN", std::string(fonts[i].begin(), fonts[i].end())});
  return files;
}

}  // namespace artwork
