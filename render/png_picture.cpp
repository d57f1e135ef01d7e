#include "render/png_picture.h"

#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "platform/display/headless/png_encoder.h"

namespace render {
namespace {

// For each glyph row byte, its eight dots as bytes in memory order (bit 7 first): 0xFF where lit.
constexpr auto kLitDots = [] {
  std::array<uint64_t, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    std::array<uint8_t, 8> dots{};
    for (int dot = 0; dot < 8; ++dot) dots[size_t(dot)] = (bits >> (7 - dot)) & 1 ? 0xFF : 0;
    masks[size_t(bits)] = std::bit_cast<uint64_t>(dots);
  }
  return masks;
}();
constexpr uint64_t kEveryByte = 0x0101010101010101ull;

constexpr uint8_t kFirstLineGraphic = 0xC0, kLastLineGraphic = 0xDF;

// Scan lines of text repeat their neighbours a row apart: a fast level finds those matches, and
// filtering would only hide them.
constexpr int kCompressionLevel = 3;

void PackNibbles(const uint8_t* indices, size_t count, uint8_t* packed) {
  for (size_t i = 0; i + 1 < count; i += 2) packed[i / 2] = uint8_t(indices[i] << 4 | indices[i + 1]);
  if (count % 2) packed[count / 2] = uint8_t(indices[count - 1] << 4);
}

void WriteHeader(const CellPicture& picture, const Drawing& drawing, const std::vector<PngChunk>& chunks,
                 png_structp png, png_infop info) {
  png_set_compression_level(png, kCompressionLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, png_uint_32(kColumns * drawing.cellWidth), png_uint_32(picture.Rows() * picture.cellHeight),
               4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    uint32_t rgba = picture.palette[i];
    const auto* bytes = reinterpret_cast<const uint8_t*>(&rgba);
    palette[i] = {bytes[0], bytes[1], bytes[2]};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (const PngChunk& chunk : chunks)
    png_write_chunk(png, reinterpret_cast<png_const_bytep>(chunk.type.c_str()),
                    reinterpret_cast<png_const_bytep>(chunk.data.data()), chunk.data.size());
}

}  // namespace

void DrawScanLine(const CellPicture& picture, const Drawing& drawing, int row, int line, uint8_t* indices) {
  const uint8_t* cells = picture.Row(row);
  bool nineDots = drawing.cellWidth == 9;
  for (int column = 0; column < kColumns; ++column) {
    uint8_t character = cells[column * 2], attribute = cells[column * 2 + 1];
    CellColours colours = ColoursOf(attribute, drawing.ice);
    uint8_t bits = picture.glyphs[(attribute >> 3) & 1][character][line];
    uint64_t dots = colours.background * kEveryByte ^ ((colours.foreground ^ colours.background) * kEveryByte & kLitDots[bits]);
    std::memcpy(indices, &dots, sizeof dots);
    indices += sizeof dots;
    if (nineDots) {
      bool repeat = picture.lineGraphics && character >= kFirstLineGraphic && character <= kLastLineGraphic;
      *indices++ = repeat && (bits & 1) ? colours.foreground : colours.background;
    }
  }
}

bool WritePng(const CellPicture& picture, const Drawing& drawing, FILE* out, const std::vector<PictureText>& texts) {
  if (picture.Rows() == 0) return false;
  size_t width = size_t(kColumns * drawing.cellWidth);
  // Out here: libpng's errors jump out of the rows without destructors.
  std::vector<uint8_t> indices(width), packed((width + 1) / 2);
  std::vector<PngChunk> chunks;
  for (const PictureText& text : texts) chunks.push_back(ChunkOf(text));
  bool encoded = headless::EncodePng(out, [&](png_structp png, png_infop info) {
    WriteHeader(picture, drawing, chunks, png, info);
    for (int row = 0; row < picture.Rows(); ++row) {
      for (int line = 0; line < picture.cellHeight; ++line) {
        DrawScanLine(picture, drawing, row, line, indices.data());
        PackNibbles(indices.data(), width, packed.data());
        png_write_row(png, packed.data());
      }
    }
  });
  return encoded && std::fflush(out) == 0 && !std::ferror(out);
}

}  // namespace render
