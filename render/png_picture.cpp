#include "render/png_picture.h"

#include <array>
#include <cstring>

#include "platform/display/common/png_encoder.h"
#include "platform/vga/glyph_rows.h"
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

constexpr int kBitsPerPixel = 4;

void PutBigEndian32(uint8_t* out, uint32_t value) {
  value = __builtin_bswap32(value);
  std::memcpy(out, &value, sizeof value);
}

// A cell's colours spread over eight nibbles, and where its glyph rows are: what every scan line
// of its row needs, worked out once for the row.
struct CellInk {
  uint32_t background;  // the background's index in every nibble
  uint32_t change;      // foreground ^ background in every nibble
  const uint8_t* glyph;
  uint8_t ninthLit, ninthUnlit;  // the 9th dot's colour where the 8th is lit, and where not
};

void InkRow(const CellPicture& picture, const Drawing& drawing, int row, CellInk* inks) {
  const uint8_t* cells = picture.Row(row);
  for (int column = 0; column < kColumns; ++column) {
    uint8_t character = cells[column * 2], attribute = cells[column * 2 + 1];
    CellColours colours = ColoursOf(attribute, drawing.ice);
    bool repeat = picture.lineGraphics && vga::glyph_rows::LineGraphic(character);
    inks[column] = {colours.background * kEveryNibble, uint32_t(colours.foreground ^ colours.background) * kEveryNibble,
                    picture.glyphs[(attribute >> 3) & 1][character],
                    repeat ? colours.foreground : colours.background, colours.background};
  }
}

void DrawInkedLine(const CellInk* inks, int cellWidth, int line, uint8_t* packed) {
  auto dots = [line](const CellInk& ink) { return ink.background ^ (ink.change & kLitNibbles[ink.glyph[line]]); };
  auto ninth = [line](const CellInk& ink) { return uint64_t(ink.glyph[line] & 1 ? ink.ninthLit : ink.ninthUnlit); };
  if (cellWidth == 8) {
    for (int column = 0; column < kColumns; ++column, packed += 4) PutBigEndian32(packed, dots(inks[column]));
    return;
  }
  // Nine dots are 36 bits: two cells fill nine bytes.
  for (int column = 0; column < kColumns; column += 2, packed += 9) {
    const CellInk &left = inks[column], &right = inks[column + 1];
    PutBigEndian32(packed, dots(left));
    uint64_t rest = __builtin_bswap64(ninth(left) << 60 | uint64_t(dots(right)) << 28 | ninth(right) << 24);
    std::memcpy(packed + 4, &rest, 5);
  }
}

}  // namespace

void DrawPackedLines(const CellPicture& picture, const Drawing& drawing, int first, int count, uint8_t* packed,
                     size_t stride) {
  CellInk inks[kColumns];
  size_t lineBytes = size_t(kColumns * drawing.cellWidth * kBitsPerPixel / 8);
  size_t rowAbove = size_t(picture.cellHeight) * stride;
  bool likeRowAbove = false;  // the row's cells are the row above's: its lines are copies of those
  for (int y = first, inked = -1; y < first + count; ++y, packed += stride) {
    int row = y / picture.cellHeight;
    if (row != inked) {
      likeRowAbove = row > 0 && std::memcmp(picture.Row(row), picture.Row(row - 1), kRowBytes) == 0;
      if (!likeRowAbove || inked < 0) InkRow(picture, drawing, row, inks);
      inked = row;
    }
    if (likeRowAbove && y - picture.cellHeight >= first) {
      std::memcpy(packed, packed - rowAbove, lineBytes);
    } else {
      DrawInkedLine(inks, drawing.cellWidth, y % picture.cellHeight, packed);
    }
  }
}

bool WritePng(const CellPicture& picture, const Drawing& drawing, FILE* out, const std::vector<PictureText>& texts) {
  if (picture.Rows() == 0) return false;
  display::PngHeader header;
  header.width = uint32_t(kColumns * drawing.cellWidth);
  header.height = uint32_t(picture.Rows() * picture.cellHeight);
  header.bitDepth = kBitsPerPixel;
  header.colourType = display::kPaletteColours;
  for (uint32_t rgba : picture.palette) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&rgba);
    header.palette.insert(header.palette.end(), bytes, bytes + 3);
  }
  for (const PictureText& text : texts) header.extra.push_back(ChunkOf(text));
  bool encoded = display::EncodePng(out, header, [&](uint32_t first, uint32_t count, uint8_t* rows, size_t stride) {
    DrawPackedLines(picture, drawing, int(first), int(count), rows, stride);
  }, {TakeSpareCore, GiveBackCore, AwaitSpareCore});
  return encoded && std::fflush(out) == 0 && !std::ferror(out);
}

}  // namespace render
