// brisen_artwork ROOT          writes the screens and fonts into ROOT/resources/viewer and the demo gallery
//                              into ROOT/gallery, from ROOT/resources/platform/rom8x16.bin
// brisen_artwork --check ROOT  writes nothing; fails when a file there differs from what it makes
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/artwork/artwork.h"
#include "tools/artwork/output_files.h"

int main(int argc, char** argv) {
  std::filesystem::path root;
  bool check = false;
  if (!artwork::ReadArguments(argc, argv, root, check)) return 2;
  const std::string plain = artwork::ReadFile(root / "resources" / "platform" / "rom8x16.bin");
  artwork::Problems problems;
  const auto files = artwork::MakeArtwork(std::vector<uint8_t>(plain.begin(), plain.end()), problems);
  for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
  if (!problems.empty()) return 1;
  return artwork::WriteOrCheck(root, files, check);
}
