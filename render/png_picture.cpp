#include "render/png_picture.h"

#include <array>
#include <cstring>

#include "platform/display/headless/png_encoder.h"
#include "render/workers.h"

namespace render {
namespace {

// For each glyph row byte, its eight dots as nibbles, bit b of the byte in nibble b: 0xF where lit.
// Written most significant byte first, that puts bit 7 (the left dot) in the first high nibble.
constexpr auto kLitNibbles = [] {
  std::array<uint32_t, 256> masks{};
  for (int bits = 0; bits < 256; ++bits)
    for (int bit = 0; bit < 8; ++bit)
      if (bits >> bit & 1) masks[size_t(bits)] |= 0xFu << (4 * bit);
  return masks;
}();
constexpr uint32_t kEveryNibble = 0x11111111u;

constexpr uint8_t kFirstLineGraphic = 0xC0, kLastLineGraphic = 0xDF;
constexpr int kBitsPerPixel = 4;

void PutBigEndian32(uint8_t* out, uint32_t value) {
  value = __builtin_bswap32(value);
  std::memcpy(out, &value, sizeof value);
}

struct CellDots {
  uint32_t dots;  // the eight dots, first dot in the top nibble
  uint8_t ninth;  // the 9th dot's colour
};

CellDots DotsOf(const CellPicture& picture, const Drawing& drawing, const uint8_t* cell, int line) {
  uint8_t character = cell[0], attribute = cell[1];
  CellColours colours = ColoursOf(attribute, drawing.ice);
  uint8_t bits = picture.glyphs[(attribute >> 3) & 1][character][line];
  uint32_t dots = colours.background * kEveryNibble ^ ((colours.foreground ^ colours.background) * kEveryNibble & kLitNibbles[bits]);
  bool repeat = picture.lineGraphics && character >= kFirstLineGraphic && character <= kLastLineGraphic;
  return {dots, repeat && (bits & 1) ? colours.foreground : colours.background};
}

}  // namespace

void DrawPackedLine(const CellPicture& picture, const Drawing& drawing, int row, int line, uint8_t* packed) {
  const uint8_t* cells = picture.Row(row);
  if (drawing.cellWidth == 8) {
    for (int column = 0; column < kColumns; ++column, packed += 4)
      PutBigEndian32(packed, DotsOf(picture, drawing, cells + column * 2, line).dots);
    return;
  }
  // Nine dots are 36 bits: two cells fill nine bytes.
  for (int column = 0; column < kColumns; column += 2, packed += 9) {
    CellDots left = DotsOf(picture, drawing, cells + column * 2, line);
    CellDots right = DotsOf(picture, drawing, cells + column * 2 + 2, line);
    uint64_t low = uint64_t(left.ninth) << 60 | uint64_t(right.dots) << 28 | uint64_t(right.ninth) << 24;
    PutBigEndian32(packed, left.dots);
    uint64_t rest = __builtin_bswap64(low) ;
    std::memcpy(packed + 4, &rest, 5);
  }
}

bool WritePng(const CellPicture& picture, const Drawing& drawing, FILE* out) {
  if (picture.Rows() == 0) return false;
  headless::PngHeader header;
  header.width = uint32_t(kColumns * drawing.cellWidth);
  header.height = uint32_t(picture.Rows() * picture.cellHeight);
  header.bitDepth = kBitsPerPixel;
  header.colourType = headless::kPaletteColours;
  for (uint32_t rgba : picture.palette) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&rgba);
    header.palette.insert(header.palette.end(), bytes, bytes + 3);
  }
  bool encoded = headless::EncodePng(out, header, [&](uint32_t first, uint32_t count, uint8_t* rows, size_t stride) {
    for (uint32_t y = first; y < first + count; ++y, rows += stride)
      DrawPackedLine(picture, drawing, int(y) / picture.cellHeight, int(y) % picture.cellHeight, rows);
  }, UsableCores());
  return encoded && std::fflush(out) == 0 && !std::ferror(out);
}

}  // namespace render
