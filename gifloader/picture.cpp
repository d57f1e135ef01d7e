#include <string>

#include "gifloader/dac_fades.h"
#include "gifloader/gifloader.h"
#include "platform/runtime/standard_output.h"
#include "platform/svga/svga.h"

namespace {

const std::string kFileName = "xxx01.gfx";
const std::string kMessagePrefix = "Hello";
constexpr int16_t kStorePixels = 1;  // the draw mode that stores the picture's colours
constexpr int16_t kPictureX = 1, kPictureY = 1;
constexpr int16_t kCrossfadeSpeed = 4;

PaletteBuffer savedPalette{};

struct GifError {
  int16_t code;
  std::string_view message;
};
constexpr GifError kGifErrors[] = {
    {kGifNotOpened, " does not exist in the specified directory."},
    {kGifNotGif87a, " does not have the 'GIF87a' signature."},
    {kGifInterlaced, " is an interlaced GIF."},
    {kGifNoGlobalColourTable, " does not use a global color map."},
};
constexpr std::string_view kGeneralError = " has some general error.";

std::string_view GifErrorMessage(int16_t code) {
  for (const GifError& error : kGifErrors)
    if (error.code == code) return error.message;
  return kGeneralError;
}

// The text palette back, so that the line is read in the console's grey.
void ReportGifError(int16_t code) {
  SvgaSetPalette(savedPalette, 0, 255);
  runtime::WriteStandardOutput(kMessagePrefix + " '" + kFileName + "'" + std::string(GifErrorMessage(code)));
}

void SetWholeScreenViewport() { SvgaSetViewport(0, 0, svgaMaxX, svgaMaxY); }

// Waits for a key over the picture, cross-fades to the text palette and back, and fades out.
void EndPicture(const PaletteBuffer& picturePalette) {
  SvgaSetPalette(picturePalette, 0, 255);
  runtime::WaitAndTakeKey();
  SvgaCrossfade(picturePalette, savedPalette, 0, 255, kCrossfadeSpeed);
  SvgaCrossfade(savedPalette, picturePalette, 0, 255, kCrossfadeSpeed);
  FadeDacToBlack();
  SvgaSetBorder(0);
  SvgaFillScreen(0);
  SetWholeScreenViewport();
  FadeDacUp();
  SvgaSetPalette(savedPalette, 0, 255);
  SvgaTextMode();
}

}  // namespace

void ShowPicture() {
  SvgaGetPalette(savedPalette, 0, 255);
  SvgaMode640x480();
  SvgaSetPalette(savedPalette, 0, 255);
  SetWholeScreenViewport();
  SvgaFillScreen(0);

  int16_t width = 0, height = 0, colours = 0;
  PaletteBuffer picturePalette{};
  int16_t header = SvgaGifInfo(kFileName, width, height, colours, picturePalette);
  if (header == kGifOk) {
    SvgaGifPaletteToDac(picturePalette, colours);
    SvgaSetPalette(picturePalette, 0, 255);
    ReadDac();
    FadeDacToBlack();
    SvgaSetBorder(0);
    SvgaFillScreen(0);
    SetWholeScreenViewport();
    int16_t drawn = SvgaGifDraw(kStorePixels, kPictureX, kPictureY, kFileName);
    FadeDacUp();
    if (drawn != kGifOk) ReportGifError(drawn);
  } else {
    ReportGifError(header);
    // No colour table was read: the ending shows the text palette, keeping the line readable.
    picturePalette = savedPalette;
  }
  EndPicture(picturePalette);
}
