// Writes the gallery's pictures:  brisen_pictures [PROJECT_ROOT]
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/pictures/picture.h"

// Stops at the first file that fails, leaving earlier ones written. The folders must already
// exist, as ofstream creates none.
int main(int argc, char** argv) {
  std::string root = argc > 1 ? argv[1] : BRISEN_SOURCE_DIR;
  for (const pictures::OutputFile& file : pictures::GalleryPictures()) {
    std::ofstream out(root + "/" + file.path, std::ios::binary);
    out << file.bytes;
    // A failed open shows up here too.
    if (!out) {
      std::fprintf(stderr, "brisen_pictures: cannot write %s\n", file.path.c_str());
      return 1;
    }
    std::printf("%s: %zu bytes\n", file.path.c_str(), file.bytes.size());
  }
  return 0;
}
