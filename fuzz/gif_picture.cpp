// The SVGA kit's GIF path: the header read, then the picture drawn in a 256-colour mode, at the
// corner or part-way off the screen so that clipping is taken on every side.
#include "fuzz/fuzz_machine.h"
#include "platform/svga/svga.h"

namespace {

constexpr char kInputName[] = "INPUT.GIF";

int16_t (*const kModes[])() = {SvgaMode320x200, SvgaMode640x400, SvgaMode640x480, SvgaMode800x600,
                               SvgaMode1024x768};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput(kInputName, data, size);
  fuzz::Run([size] {
    SvgaChipset();
    kModes[size % 5]();
    int16_t width = 0, height = 0, colours = 0;
    PaletteBuffer palette{};
    if (SvgaGifInfo(kInputName, width, height, colours, palette) != kGifOk) return;
    SvgaSetPalette(palette, 0, 255);
    const int16_t corners[][2] = {{0, 0}, {-7, -3}, {int16_t(svgaMaxX - 5), int16_t(svgaMaxY - 5)}};
    const auto& at = corners[size / 5 % 3];
    SvgaGifDraw(1, at[0], at[1], kInputName);
  });
  return 0;
}
