/*
 * Encodes a palette picture as a GIF in memory: giflib hands its output to Collect, which appends
 * it to the vector that EncodeGif87a returns.
 */
#include "tools/gifloader_artwork/gif87a_file.h"

#include <gif_lib.h>

namespace gifloader_artwork {
namespace {

// Giflib takes a count other than length as a failed write.
int Collect(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

}  // namespace

std::vector<uint8_t> EncodeGif87a(const Picture& picture) {
  std::vector<uint8_t> bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, Collect, &error);
  if (!gif) return {};
  // The version must be set before the screen descriptor, because the header goes out with it.
  EGifSetGifVersion(gif, false);
  GifColorType colours[256];
  for (int i = 0; i < 256; ++i)
    colours[i] = {picture.palette[3 * i], picture.palette[3 * i + 1], picture.palette[3 * i + 2]};
  ColorMapObject* map = GifMakeMapObject(256, colours);
  bool ok = map && EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < picture.height; ++y)
    ok = EGifPutLine(gif, const_cast<GifPixelType*>(&picture.pixels[size_t(y) * picture.width]), picture.width) ==
         GIF_OK;
  GifFreeMapObject(map);
  // Closing comes first in the test so that the encoder is released even after a failed step.
  if (EGifCloseFile(gif, &error) != GIF_OK || !ok) return {};
  return bytes;
}

}  // namespace gifloader_artwork
