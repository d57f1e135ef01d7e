// brisen_modloader_art ROOT          writes modloader's packed picture and palette and its end
//                                    screen into ROOT/resources/modloader, its song into ROOT/music
// brisen_modloader_art --check ROOT  writes nothing; fails when a file there differs from what it makes
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artwork/output_files.h"
#include "tools/modloader_art/end_screen.h"
#include "tools/modloader_art/run_packer.h"
#include "tools/modloader_art/song.h"
#include "tools/modloader_art/splash_picture.h"

int main(int argc, char** argv) {
  std::filesystem::path root;
  bool check = false;
  if (!artwork::ReadArguments(argc, argv, root, check)) return 2;
  const std::string font = artwork::ReadFile(root / "resources" / "platform" / "rom8x8.bin");
  if (font.size() != 2048) {
    std::fprintf(stderr, "resources/platform/rom8x8.bin is missing or not a 256-glyph 8x8 font\n");
    return 1;
  }
  const modloader_art::SplashPicture picture = modloader_art::MakeSplashPicture({font.begin(), font.end()});
  const std::vector<artwork::OutputFile> files = {
      {"resources/modloader/picture.pak", modloader_art::PackRuns(picture.pixels)},
      {"resources/modloader/palette.pak", modloader_art::PackRuns(picture.palette)},
      {"resources/modloader/end_screen.bin", modloader_art::MakeEndScreen()},
      {"music/ZK-SONG.MOD", modloader_art::MakeSong()},
  };
  for (const artwork::OutputFile& file : files)
    if (file.bytes.empty()) {
      std::fprintf(stderr, "%s cannot be made\n", file.path.c_str());
      return 1;
    }
  return artwork::WriteOrCheck(root, files, check);
}
