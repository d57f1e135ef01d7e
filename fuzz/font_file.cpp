// A text-mode font file loaded into the font plane and drawn with.
#include "fuzz/fuzz_machine.h"
#include "platform/vga/vga.h"
#include "viewer/browser/browser.h"
#include "viewer/browser/fonts.h"
#include "viewer/browser/start_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input's length picks which of the three fonts it is.
  int16_t font = int16_t(size % 3 + 1);
  fuzz::WriteInput("brv-fnt" + std::to_string(font) + ".bin", data, size);
  fuzz::Run([font] {
    startDir = CurrentDriveAndDirectory();
    LoadFont(font);
    vga::Frame frame;
    vga::RenderFrame(frame);
  });
  return 0;
}
