/*
 * Builds small GIF files in memory with giflib, cut into parts so that a test can alter one and
 * join them again. LzwCodes takes the compressed codes out of their blocks, and WithCodes wraps
 * the same or other codes, such as those from ClearCodes, into a new file. DecodeWithGiflib gives
 * giflib's own reading of a file to compare with.
 */
#include "tests/support/gif_fixture.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdlib>

namespace testing_support {
namespace {

// giflib's write callback: returning less than count would be taken as a write error.
int Append(GifFileType* gif, const GifByteType* bytes, int count) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), size_t(count));
  return count;
}

}  // namespace

GifParts EncodeGif(const GifPicture& picture) {
  std::string file;
  int error = 0;
  GifFileType* gif = EGifOpen(&file, Append, &error);
  if (!gif) std::abort();
  int entries = 1 << picture.colourBits;
  std::vector<GifColorType> colours(static_cast<size_t>(entries));
  for (int i = 0; i < entries; ++i) {
    // A grey ramp fills the entries the palette does not cover: with 2 colour bits these are 0,
    // 85, 170 and 255. colourBits must be at least 1, or this divides by zero.
    uint8_t grey = uint8_t(i * 255 / (entries - 1));
    colours[size_t(i)] = {grey, grey, grey};
    if (size_t(3 * i + 2) < picture.palette.size())
      colours[size_t(i)] = {picture.palette[size_t(3 * i)], picture.palette[size_t(3 * i + 1)],
                            picture.palette[size_t(3 * i + 2)]};
  }
  ColorMapObject* map = GifMakeMapObject(entries, colours.data());
  EGifSetGifVersion(gif, false);
  if (EGifPutScreenDesc(gif, picture.width, picture.height, picture.colourBits, 0, map) == GIF_ERROR ||
      EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) == GIF_ERROR)
    std::abort();
  std::vector<GifPixelType> row(size_t(picture.width));
  for (int y = 0; y < picture.height; ++y) {
    // The mask keeps the index inside the colour table: with 2 colour bits, pixel 5 becomes 1.
    for (int x = 0; x < picture.width; ++x) row[size_t(x)] = GifPixelType(picture.pixel(x, y) & (entries - 1));
    if (EGifPutLine(gif, row.data(), picture.width) == GIF_ERROR) std::abort();
  }
  // Closing writes the trailer byte, so the file is complete only after this and must not be cut
  // up earlier.
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  // The fixed offsets hold because no extension blocks are written. With 2 colour bits the table
  // takes 12 bytes, the image descriptor starts at 25 and the data at 35.
  size_t tableBytes = size_t(3 * entries);
  return {file.substr(0, 6), file.substr(6, 7), file.substr(13, tableBytes), "",
          file.substr(13 + tableBytes, 10), "", file.substr(23 + tableBytes)};
}

std::string LzwCodes(const GifParts& picture) {
  std::string codes;
  // Starts past the code size byte and follows the length bytes to the zero block. The cast
  // matters where char is signed: a length of 255 would read as -1.
  for (size_t at = 1; at < picture.data.size() && picture.data[at] != 0; at += 1 + uint8_t(picture.data[at]))
    codes += picture.data.substr(at + 1, uint8_t(picture.data[at]));
  return codes;
}

// A nonzero lastBlock fixes the size of the final block: 600 bytes with lastBlock 10 give blocks
// of 255, 255, 80 and 10. It must not exceed 255 or the number of codes.
std::string WithCodes(const GifParts& picture, const std::string& codes, size_t lastBlock) {
  GifParts changed = picture;
  changed.data = picture.data.substr(0, 1);
  size_t split = lastBlock ? codes.size() - lastBlock : codes.size();
  auto block = [&](size_t at, size_t size) { changed.data += char(size) + codes.substr(at, size); };
  for (size_t at = 0; at < split; at += 255) block(at, std::min<size_t>(255, split - at));
  if (lastBlock) block(split, lastBlock);
  changed.data += std::string(1, '\0') + ";";
  return changed.bytes();
}

// Whole groups of nine bytes are added, so the result may be longer than asked: 10 gives 18.
std::string ClearCodes(size_t bytes) {
  // Eight clear codes (256) of nine bits fill nine bytes, low bits first.
  const std::string eight("\x00\x01\x02\x04\x08\x10\x20\x40\x80", 9);
  std::string codes;
  codes.reserve(bytes + eight.size());
  while (codes.size() < bytes) codes += eight;
  return codes;
}

bool DecodeWithGiflib(const std::string& hostPath, DecodedGif& out) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(hostPath.c_str(), &error);
  if (!gif) return false;
  bool ok = DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0;
  if (ok) {
    const SavedImage& image = gif->SavedImages[0];
    out.width = image.ImageDesc.Width;
    out.height = image.ImageDesc.Height;
    // Copied out because closing the file frees giflib's raster.
    out.pixels.assign(image.RasterBits, image.RasterBits + size_t(out.width) * size_t(out.height));
    out.palette.clear();
    if (gif->SColorMap)
      for (int i = 0; i < gif->SColorMap->ColorCount; ++i)
        out.palette.insert(out.palette.end(), {gif->SColorMap->Colors[i].Red, gif->SColorMap->Colors[i].Green,
                                               gif->SColorMap->Colors[i].Blue});
  }
  DGifCloseFile(gif, &error);
  return ok;
}

}  // namespace testing_support
