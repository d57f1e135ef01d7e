#pragma once
// Code page 437 as glyphs: every byte, control codes included, as the Unicode character of its
// VGA glyph (0x01 is U+263A, 0xB3 U+2502, 0xDB U+2588, ...).
#include <cstdint>
#include <string>
#include <string_view>

namespace cp437 {

char32_t ToUnicode(uint8_t byte);
// The byte's glyph as UTF-8.
std::string ToUtf8(uint8_t byte);
void AppendUtf8(uint8_t byte, std::string& out);
// Every byte of a text as its glyph, in UTF-8.
std::string TextToUtf8(std::string_view bytes);

}  // namespace cp437
