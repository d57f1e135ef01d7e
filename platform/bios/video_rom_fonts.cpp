#include "platform/bios/video_rom_fonts.h"

#include <array>

#include "resources/platform/embedded.h"

namespace bios::rom_fonts {
namespace {

// A build without the font resources still runs, with blank glyphs.
const uint8_t* Find(const char* name, size_t size) {
  static const std::array<uint8_t, 256 * 16> blank{};
  resources::Blob blob = resources::platform::Find(name);
  return blob && blob.size >= size ? blob.data : blank.data();
}

}  // namespace

const uint8_t* ForHeight(int height) {
  static const uint8_t* tall = Find("rom8x16.bin", 256 * 16);
  static const uint8_t* small = Find("rom8x8.bin", 256 * 8);
  return height == 8 ? small : tall;
}

}  // namespace bios::rom_fonts
