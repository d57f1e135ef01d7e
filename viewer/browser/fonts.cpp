#include "viewer/browser/fonts.h"

#include <cstring>
#include <string>

#include "platform/bios/video.h"
#include "platform/runtime/text_file.h"
#include "resources/viewer/embedded.h"
#include "viewer/browser/browser.h"
#include "viewer/browser/start_directory.h"

namespace {

constexpr size_t kFontBytes = 4096;

}  // namespace

void LoadFont(int16_t n) {
  if (n < 1 || n > 3) return;
  if (startDir.empty()) startDir = CurrentDriveAndDirectory();
  const std::string fileName = "brv-fnt" + std::to_string(n) + ".bin";
  uint8_t glyphs[kFontBytes];
  size_t got = 0;
  runtime::InputFile file;
  if (file.Open(startDir + "\\" + fileName)) {
    got = file.ReadBinary(glyphs, kFontBytes);
    file.Close();
  }
  // A missing or cut-short font file would leave part of the character set undefined: the
  // program's own copy of that font stands in for it.
  if (got < kFontBytes) {
    resources::Blob builtIn = resources::viewer::Find(fileName);
    if (builtIn.size < kFontBytes) return;
    std::memcpy(glyphs, builtIn.data, kFontBytes);
  }
  bios::LoadUserFont(glyphs, 16, 0, 256, 0);
}
