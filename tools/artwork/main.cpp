// brisen_artwork ROOT          writes the screens and fonts into ROOT/resources/viewer and the demo gallery
//                              into ROOT/gallery, from ROOT/resources/platform/rom8x16.bin
// brisen_artwork --check ROOT  writes nothing; fails when a file there differs from what it makes
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/artwork/artwork.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: %s [--check] PROJECT_ROOT\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[argc - 1];
  const std::string plain = ReadFile(root / "resources" / "platform" / "rom8x16.bin");
  artwork::Problems problems;
  const auto files = artwork::MakeArtwork(std::vector<uint8_t>(plain.begin(), plain.end()), problems);
  for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
  if (!problems.empty()) return 1;
  int stale = 0;
  for (const artwork::OutputFile& file : files) {
    const std::filesystem::path path = root / file.path;
    if (check) {
      if (ReadFile(path) != file.bytes) std::fprintf(stderr, "%s differs from what the generator makes\n", file.path.c_str()), ++stale;
      continue;
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << file.bytes;
    std::printf("%-32s %6zu bytes\n", file.path.c_str(), file.bytes.size());
  }
  return stale == 0 ? 0 : 1;
}
