// gifloader_artwork ROOT: writes ROOT/resources/gifloader/credits_font.bin and ROOT/splash/xxx01.gfx
// from ROOT/resources/platform/rom8x16.bin.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/gifloader_artwork/credits_font.h"
#include "tools/gifloader_artwork/splash_picture.h"

namespace {

// Creates missing parent folders first, since ofstream does not. A failed open or write leaves the
// stream in a failed state, which the flush at the end reports as false.
bool Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  std::printf("%-32s %7zu bytes\n", path.string().c_str(), bytes.size());
  return bool(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PROJECT_ROOT\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  std::ifstream in(root / "resources" / "platform" / "rom8x16.bin", std::ios::binary);
  std::vector<uint8_t> plain{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A missing file reads as empty and is caught here too. BuildCreditsFont does not check the size
  // itself and would read past the end of a shorter font.
  if (plain.size() != gifloader_artwork::kPlainFontBytes) {
    std::fprintf(stderr, "resources/platform/rom8x16.bin: not a 4096-byte font\n");
    return 1;
  }
  std::vector<uint8_t> font = gifloader_artwork::BuildCreditsFont(plain);
  // The picture's lettering is drawn with the font just built, so the font has to come first.
  std::string encoded = pictures::EncodeGif87a(gifloader_artwork::DrawSplashPicture(font));
  std::vector<uint8_t> gif(encoded.begin(), encoded.end());
  // If the font cannot be written, the picture is not tried.
  return Write(root / "resources" / "gifloader" / "credits_font.bin", font) && Write(root / "splash" / "xxx01.gfx", gif) ? 0 : 1;
}
