// brisen_modloader_art ROOT          writes modloader's packed picture and palette and its end
//                                    screen into ROOT/resources/modloader, its song into ROOT/music
// brisen_modloader_art --check ROOT  writes nothing; fails when a file there differs from what it makes
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/modloader_art/end_screen.h"
#include "tools/modloader_art/run_packer.h"
#include "tools/modloader_art/song.h"
#include "tools/modloader_art/splash_picture.h"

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
  const std::string font = ReadFile(root / "resources" / "rom8x8.bin");
  if (font.size() != 2048) {
    std::fprintf(stderr, "resources/rom8x8.bin is missing or not a 256-glyph 8x8 font\n");
    return 1;
  }
  const modloader_art::SplashPicture picture = modloader_art::MakeSplashPicture({font.begin(), font.end()});
  const struct {
    const char* path;
    std::string bytes;
  } files[] = {
      {"resources/modloader/picture.pak", modloader_art::PackRuns(picture.pixels)},
      {"resources/modloader/palette.pak", modloader_art::PackRuns(picture.palette)},
      {"resources/modloader/end_screen.bin", modloader_art::MakeEndScreen()},
      {"music/ZK-SONG.MOD", modloader_art::MakeSong()},
  };
  int bad = 0;
  for (const auto& file : files) {
    const std::filesystem::path path = root / file.path;
    if (file.bytes.empty()) {
      std::fprintf(stderr, "%s cannot be made\n", file.path), ++bad;
    } else if (check) {
      if (ReadFile(path) != file.bytes) std::fprintf(stderr, "%s differs from what the generator makes\n", file.path), ++bad;
    } else {
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path, std::ios::binary) << file.bytes;
      std::printf("%-36s %6zu bytes\n", file.path, file.bytes.size());
    }
  }
  return bad == 0 ? 0 : 1;
}
