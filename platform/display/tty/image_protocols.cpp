/*
 * Writes a frame as the escape sequences of the kitty or the sixel protocol, and judges from the
 * environment or a device attributes reply which of them the terminal understands. The kitty route
 * compresses the RGBA bytes, turns them into base64 and cuts that into chunks, leaving the scaling
 * to the terminal. The sixel route scales the frame itself, reduces it to palette numbers and
 * emits it in bands of six rows. Both append to the caller's string, and leave it untouched when
 * the frame's buffer is too short or the wanted size is not positive.
 */
#include "platform/display/tty/detail/image_protocols.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/display/tty/detail/cell_grid.h"

namespace tty {
namespace {

// The kitty protocol's largest payload in one escape sequence.
constexpr size_t kKittyChunk = 4096;
constexpr uint32_t kKittyImageId = 1;
constexpr int kSixelBand = 6;
constexpr int kMostSixelColours = 256;

void AppendBase64(const uint8_t* data, size_t size, std::string& out) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // Three bytes become four digits, and missing bytes at the end become '='. The single byte 0x4D
  // gives "TQ==".
  for (size_t i = 0; i < size; i += 3) {
    uint32_t group = uint32_t(data[i]) << 16;
    if (i + 1 < size) group |= uint32_t(data[i + 1]) << 8;
    if (i + 2 < size) group |= data[i + 2];
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    out += i + 1 < size ? kDigits[(group >> 6) & 63] : '=';
    out += i + 2 < size ? kDigits[group & 63] : '=';
  }
}

// Sixel colours are given in percent, rounded here: 2 becomes (200 + 127) / 255 = 1, and 255
// becomes 100.
int Percent(uint8_t component) { return (component * 100 + 127) / 255; }

// The sixel palette of the pixels and each pixel's number in it. A VGA picture has no more than
// 256 colours; any picture with more is taken to the 6x6x6 colour cube.
std::vector<uint8_t> PaletteNumbers(const std::vector<uint32_t>& pixels, std::vector<uint32_t>& palette) {
  std::unordered_map<uint32_t, uint8_t> numbers;
  for (uint32_t colour : pixels) {
    // Stops once a 257th colour is in. Its number wraps to 0 in the uint8_t, which does not matter
    // because the palette is then thrown away for the cube.
    if (numbers.size() > size_t(kMostSixelColours)) break;
    if (numbers.emplace(colour, uint8_t(palette.size())).second) palette.push_back(colour);
  }
  std::vector<uint8_t> index(pixels.size());
  if (palette.size() <= size_t(kMostSixelColours)) {
    for (size_t i = 0; i < pixels.size(); ++i) index[i] = numbers[pixels[i]];
    return index;
  }
  // The nearest of six levels that lie 51 apart: 100 gives (500 + 127) / 255 = 2, shown as 102.
  auto level = [](uint8_t c) { return (c * 5 + 127) / 255; };
  palette.clear();
  // The order must match the index formula below, 36 * red + 6 * green + blue.
  for (int n = 0; n < 216; ++n) {
    palette.push_back(Opaque(uint8_t(n / 36 * 51), uint8_t(n / 6 % 6 * 51), uint8_t(n % 6 * 51)));
  }
  for (size_t i = 0; i < pixels.size(); ++i) {
    auto [r, g, b] = Components(pixels[i]);
    index[i] = uint8_t(36 * level(r) + 6 * level(g) + level(b));
  }
  return index;
}

bool WholeFrame(const vga::Frame& frame) {
  return frame.width > 0 && frame.height > 0 && frame.rgba.size() >= size_t(frame.width) * size_t(frame.height) * 4;
}

}  // namespace

bool KittyGraphics(const ImageEnvironment& environment) {
  // This outranks the checks below: a kittyWindowId does not count while tmux is set.
  if (!environment.tmux.empty() || environment.term.starts_with("screen") || environment.term.starts_with("tmux"))
    return false;
  return environment.term == "xterm-kitty" || environment.term == "xterm-ghostty" || !environment.kittyWindowId.empty() ||
         environment.termProgram == "WezTerm" || environment.termProgram == "ghostty";
}

bool RepliesSixel(std::string_view parameters) {
  if (parameters.empty() || parameters[0] != '?') return false;
  parameters.remove_prefix(1);
  // For "?62;4;22" the loop drops "62;" and finds "4". Whole fields are compared, so 14 or 42 does
  // not pass for 4.
  size_t at = parameters.find(';');  // the first number is the terminal's class, not a feature
  while (at != std::string_view::npos) {
    parameters.remove_prefix(at + 1);
    at = parameters.find(';');
    if (parameters.substr(0, at) == "4") return true;
  }
  return false;
}

void AppendKittyImage(const vga::Frame& frame, int columns, int rows, std::string& out) {
  if (!WholeFrame(frame) || columns <= 0 || rows <= 0) return;
  size_t rawSize = size_t(frame.width) * size_t(frame.height) * 4;
  // Room for the worst case. compress2 takes packedSize as the capacity and sets it to the bytes
  // written, and only those are encoded.
  uLongf packedSize = compressBound(uLong(rawSize));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, frame.rgba.data(), uLong(rawSize), Z_BEST_SPEED) != Z_OK) return;
  std::string payload;
  AppendBase64(packed.data(), packedSize, payload);
  // Added only after compression has succeeded, so a failure does not remove the picture on show.
  out += kKittyDeleteAll;
  for (size_t at = 0; at < payload.size(); at += kKittyChunk) {
    // A payload of 10000 digits goes out as 4096, 4096 and 1808, marked m=1, m=1 and m=0. The
    // chunk size is a multiple of four, so no base64 group is split.
    bool last = at + kKittyChunk >= payload.size();
    out += "\x1b_G";
    // Only the first chunk describes the image. q=2 keeps the terminal from sending replies, which
    // would arrive among the keys, and C=1 leaves the cursor where it is.
    if (at == 0)
      out += "a=T,f=32,o=z,q=2,C=1,i=" + std::to_string(kKittyImageId) + ",s=" + std::to_string(frame.width) +
             ",v=" + std::to_string(frame.height) + ",c=" + std::to_string(columns) + ",r=" + std::to_string(rows) + ",";
    out += last ? "m=0;" : "m=1;";
    out.append(payload, at, kKittyChunk);
    out += "\x1b\\";
  }
}

void AppendSixelImage(const vga::Frame& frame, int width, int height, std::string& out) {
  if (!WholeFrame(frame) || width <= 0 || height <= 0) return;
  // The picture at its shown size, as palette numbers: a VGA picture has no more than 256 colours,
  // and any beyond are taken to the nearest of the 256-colour palette.
  std::vector<int> columnSource(static_cast<size_t>(width));
  // Stays below frame.width because x is below width. A frame 320 wide shown at 640 uses each
  // source column twice.
  for (int x = 0; x < width; ++x) columnSource[size_t(x)] = int(int64_t(x) * frame.width / width);
  std::vector<uint32_t> pixels(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = &frame.rgba[size_t(int64_t(y) * frame.height / height) * size_t(frame.width) * 4];
    for (int x = 0; x < width; ++x) std::memcpy(&pixels[size_t(y) * size_t(width) + size_t(x)], row + columnSource[size_t(x)] * 4, 4);
  }
  std::vector<uint32_t> palette;
  std::vector<uint8_t> index = PaletteNumbers(pixels, palette);

  // The second parameter, 1, leaves pixels without a set bit as they are. The quoted part gives
  // square pixels and the image's size.
  out += "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
  for (size_t n = 0; n < palette.size(); ++n) {
    auto [r, g, b] = Components(palette[n]);
    out += "#" + std::to_string(n) + ";2;" + std::to_string(Percent(r)) + ";" + std::to_string(Percent(g)) + ";" +
           std::to_string(Percent(b));
  }
  // Band by band of six rows: for each colour in the band, the columns' bits of that colour.
  std::vector<uint8_t> bits(size_t(kMostSixelColours) * size_t(width));
  for (int top = 0; top < height; top += kSixelBand) {
    // The bits are gathered with |=, so those of the band before must go first.
    std::fill(bits.begin(), bits.end(), 0);
    std::array<bool, kMostSixelColours> present{};
    // The last band may be short: at height 200 it starts at row 198 and fills only bits 0 and 1.
    for (int k = 0; k < kSixelBand && top + k < height; ++k)
      for (int x = 0; x < width; ++x) {
        uint8_t n = index[size_t(top + k) * size_t(width) + size_t(x)];
        present[n] = true;
        bits[size_t(n) * size_t(width) + size_t(x)] |= uint8_t(1 << k);
      }
    bool first = true;
    for (int n = 0; n < kMostSixelColours; ++n) {
      if (!present[size_t(n)]) continue;
      if (!first) out += '$';  // back to the band's start for the next colour
      first = false;
      out += "#" + std::to_string(n);
      const uint8_t* run = &bits[size_t(n) * size_t(width)];
      for (int x = 0; x < width;) {
        int length = 1;
        while (x + length < width && run[x + length] == run[x]) ++length;
        // Six bits offset by 63 give the characters '?' to '~', the top row in the lowest bit:
        // rows 0 and 2 set make 5, written 'D'.
        char sixel = char(63 + run[x]);
        // A repeat takes at least three characters, so it saves nothing until the run is four
        // long.
        if (length > 3)
          out += "!" + std::to_string(length) + sixel;
        else
          out.append(size_t(length), sixel);
        x += length;
      }
    }
    if (top + kSixelBand < height) out += '-';  // a new line after the last band could scroll the screen
  }
  out += "\x1b\\";
}

}  // namespace tty
