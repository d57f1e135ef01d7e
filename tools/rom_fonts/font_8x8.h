#pragma once
// The 8x8 ROM font (the 50-line text mode, mode 13h text): the letters, digits and signs of a
// font designed at 8x8 where it has them, the rest made from the 8x16 font.
#include <array>
#include <cstdint>
#include <optional>

#include "tools/rom_fonts/psf_font.h"

namespace rom_fonts {

using Font8x16 = std::array<uint8_t, 256 * 16>;
using Font8x8 = std::array<uint8_t, 256 * 8>;

// The glyphs of a font drawn at 8x8, at their code page 437 codes; none where it lacks one.
using Designed8x8 = std::array<std::optional<std::array<uint8_t, 8>>, 256>;
// Those of an 8x8 console font, for every code but 0 whose character it lists.
Designed8x8 DesignedGlyphs(const PsfFont& font);

// Shrinking 16 rows to 8 leaves letters that do not read (s like 8, p and y squeezed), so a text
// glyph comes from the designed font when it has one; the box, shade and block glyphs are always
// made from the 8x16 font, so that their lines meet the other graphics glyphs'.
Font8x8 Make8x8(const Font8x16& tall, const Designed8x8& designed);

}  // namespace rom_fonts
