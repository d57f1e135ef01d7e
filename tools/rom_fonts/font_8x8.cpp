#include "tools/rom_fonts/font_8x8.h"

#include <algorithm>
#include <bit>
#include <compare>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/display/common/cp437.h"

namespace rom_fonts {
namespace {

constexpr int kTall = 16;
constexpr int kShort = 8;

// Text glyphs shrink by zones so that letters keep one cap line and one baseline: the rows above
// the x-height (2-4, or 0-4 when the glyph reaches higher) become rows 0-1; the x-height rows 5-11
// become rows 2-6 with row 7 blank, unless the glyph descends below row 11: then rows 5-15 share
// rows 2-7, as descending letters share them in the classic 8x8 designs.
constexpr int kXHeightRow = 5, kBaselineRow = 11;

// The box-drawing glyphs keep all their detail in rows 5-7 and repeat the rest, so picking
// rows keeps every line and joint and lets the lines run on to the cell edges.
constexpr uint8_t kBoxFirst = 0xB3, kBoxLast = 0xDA;
constexpr int kBoxRows[kShort] = {0, 3, 5, 6, 7, 9, 12, 15};
// The shades repeat every two rows.
constexpr uint8_t kShadeFirst = 0xB0, kShadeLast = 0xB2;

// Glyphs drawn by hand: the blocks (exact halves of the 8-row cell) and the ones that no
// shrinking rule draws well at this size.
struct HandGlyph {
  uint8_t code;
  std::string_view rows[kShort];
};
constexpr HandGlyph kHandGlyphs[] = {
    {0xDB, {"########", "########", "########", "########", "########", "########", "########", "########"}},
    {0xDC, {"........", "........", "........", "........", "########", "########", "########", "########"}},
    {0xDD, {"####....", "####....", "####....", "####....", "####....", "####....", "####....", "####...."}},
    {0xDE, {"....####", "....####", "....####", "....####", "....####", "....####", "....####", "....####"}},
    {0xDF, {"########", "########", "########", "########", "........", "........", "........", "........"}},
};

// What merging two neighbouring rows costs, lowest first: two blank rows, two equal rows, a blank
// row and another, then the more pixels each has that the other lacks. Ties go to the pair
// nearest the middle, which keeps round shapes round.
struct MergeCost {
  int kind, differing, offCentre;
  auto operator<=>(const MergeCost&) const = default;
};

MergeCost CostOf(const std::vector<uint8_t>& rows, size_t i) {
  uint8_t a = rows[i], b = rows[i + 1];
  int onlyA = std::popcount(uint8_t(a & ~b)), onlyB = std::popcount(uint8_t(b & ~a));
  int kind = a == b ? (a == 0 ? 0 : 1) : (a == 0 || b == 0) ? 2 : 3 + 2 * std::min(onlyA, onlyB);
  return {kind, onlyA + onlyB, std::abs(int(2 * i + 2) - int(rows.size()))};
}

void Shrink(const uint8_t* first, const uint8_t* last, size_t target, uint8_t*& out) {
  std::vector<uint8_t> rows(first, last);
  while (rows.size() > target) {
    size_t best = 0;
    for (size_t i = 1; i + 1 < rows.size(); ++i)
      if (CostOf(rows, i) < CostOf(rows, best)) best = i;
    rows[best] |= rows[best + 1];
    rows.erase(rows.begin() + std::ptrdiff_t(best) + 1);
  }
  for (uint8_t row : rows) *out++ = row;
}

bool Blank(const uint8_t* first, const uint8_t* last) {
  return std::all_of(first, last, [](uint8_t row) { return row == 0; });
}

void ShrinkText(const uint8_t* tall, uint8_t* out) {
  const uint8_t* xHeight = tall + kXHeightRow;
  const uint8_t* belowBaseline = tall + kBaselineRow + 1;
  const uint8_t* end = tall + kTall;
  Shrink(Blank(tall, tall + 2) ? tall + 2 : tall, xHeight, 2, out);
  if (Blank(belowBaseline, end)) {
    Shrink(xHeight, belowBaseline, 5, out);
    *out = 0;
  } else {
    Shrink(xHeight, end, 6, out);
  }
}

uint8_t RowBits(std::string_view row) {
  uint8_t bits = 0;
  for (char c : row) bits = uint8_t(bits << 1 | (c == '#'));
  return bits;
}

}  // namespace

Designed8x8 DesignedGlyphs(const PsfFont& font) {
  Designed8x8 designed{};
  for (int code = 1; code < 256; ++code) {
    auto found = font.glyphForChar.find(cp437::ToUnicode(uint8_t(code)));
    if (found == font.glyphForChar.end()) continue;
    const std::vector<uint8_t>& glyph = font.glyphs[size_t(found->second)];
    designed[size_t(code)].emplace();
    std::copy_n(glyph.begin(), std::min<size_t>(glyph.size(), kShort), designed[size_t(code)]->begin());
  }
  return designed;
}

Font8x8 Make8x8(const Font8x16& tall, const Designed8x8& designed) {
  Font8x8 font{};
  for (int code = 0; code < 256; ++code) {
    const uint8_t* source = &tall[size_t(code) * kTall];
    uint8_t* out = &font[size_t(code) * kShort];
    if (code >= kBoxFirst && code <= kBoxLast) {
      for (int row = 0; row < kShort; ++row) out[row] = source[kBoxRows[row]];
    } else if (code >= kShadeFirst && code <= kShadeLast) {
      for (int row = 0; row < kShort; ++row) out[row] = source[row];
    } else if (designed[size_t(code)]) {
      std::copy(designed[size_t(code)]->begin(), designed[size_t(code)]->end(), out);
    } else {
      ShrinkText(source, out);
    }
  }
  for (const HandGlyph& glyph : kHandGlyphs)
    for (int row = 0; row < kShort; ++row) font[size_t(glyph.code) * kShort + size_t(row)] = RowBits(glyph.rows[row]);
  return font;
}

}  // namespace rom_fonts
