/*
 * Encodes a picture as a GIF in memory. giflib hands its output piece by piece to Append, which
 * finds the target string through UserData. Errors that are detected end the program through Fail,
 * so callers get no error value to check.
 */
#include <gif_lib.h>

#include <cstdlib>

#include "tools/pictures/picture.h"

namespace pictures {
namespace {

// giflib takes any return value other than count as a failed write.
int Append(GifFileType* gif, const GifByteType* bytes, int count) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), size_t(count));
  return count;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "brisen_pictures: giflib failed to %s\n", what);
  std::exit(1);
}

}  // namespace

std::string EncodeGif87a(const Picture& picture) {
  std::string file;
  int error = 0;
  GifFileType* gif = EGifOpen(&file, Append, &error);
  if (!gif) Fail("open the encoder");
  GifColorType colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = {picture.palette[size_t(3 * i)], picture.palette[size_t(3 * i + 1)],
                                              picture.palette[size_t(3 * i + 2)]};
  ColorMapObject* map = GifMakeMapObject(256, colours);
  // This must come before the screen descriptor, which writes the version into the header; false
  // selects 87a.
  EGifSetGifVersion(gif, false);
  if (EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, map) == GIF_ERROR) Fail("write the screen");
  if (EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) == GIF_ERROR) Fail("start the image");
  std::vector<GifPixelType> row(size_t(picture.width));
  for (int y = 0; y < picture.height; ++y) {
    // EGifPutLine wants a writable row, and the picture is const.
    for (int x = 0; x < picture.width; ++x) row[size_t(x)] = picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)];
    if (EGifPutLine(gif, row.data(), picture.width) == GIF_ERROR) Fail("write a row");
  }
  if (EGifCloseFile(gif, &error) == GIF_ERROR) Fail("finish the file");
  // giflib works on its own copy of the map, so this one is still ours to free.
  GifFreeMapObject(map);
  return file;
}

}  // namespace pictures
