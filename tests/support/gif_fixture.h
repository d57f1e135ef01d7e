#pragma once
// Small GIF files for tests, encoded by giflib and then taken apart so that a test can build the
// faulty variants the kit must refuse; and giflib's own decode to compare pictures with.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct GifPicture {
  int width = 8, height = 8;
  int colourBits = 8;            // global table of 2^colourBits entries
  std::vector<uint8_t> palette{};  // 8-bit red, green, blue; missing entries are a grey ramp
  std::function<uint8_t(int x, int y)> pixel = [](int x, int y) { return uint8_t(x + 16 * y); };
};

// The pieces of a GIF87a file in their order; bytes() puts them together.
struct GifParts {
  std::string signature;   // "GIF87a"
  std::string screen;      // logical screen descriptor, 7 bytes
  std::string table;       // global colour table
  std::string beforeImage; // blocks between the table and the image descriptor (none in GIF87a)
  std::string image;       // image descriptor, 10 bytes
  std::string localTable;
  std::string data;        // LZW minimum code size, the sub-blocks and the trailer
  std::string bytes() const { return signature + screen + table + beforeImage + image + localTable + data; }
};

GifParts EncodeGif(const GifPicture& picture);

// The LZW codes of the picture's data, without the sub-blocks' length bytes.
std::string LzwCodes(const GifParts& picture);
// The file of the picture with these codes as its data: in sub-blocks of 255 bytes, but that the
// last holds the final `lastBlock` bytes when that is not 0.
std::string WithCodes(const GifParts& picture, const std::string& codes, size_t lastBlock = 0);
// `bytes` bytes of clear codes, which decode to no pixel at all, however many; for a colour table
// of 256 entries (nine-bit codes). Whole codes: the picture's own codes may follow.
std::string ClearCodes(size_t bytes);

// A decoded picture: the first image's pixels and the global table (8-bit values).
struct DecodedGif {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> palette;
};
// giflib's own decode (DGifSlurp) of a host file; false when giflib refuses it.
bool DecodeWithGiflib(const std::string& hostPath, DecodedGif& out);

}  // namespace testing_support
