#pragma once
// Text that the host's input method delivers (UTF-8), as the code page 437 bytes a PC would see.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace cp437 {

std::vector<char32_t> DecodeUtf8(std::string_view text);

// The printable code page 437 byte whose glyph is this character; none for characters the code
// page lacks and for the glyphs of the control codes (typing a smiley must not send Ctrl+A).
std::optional<uint8_t> Cp437ForTyped(char32_t character);

}  // namespace cp437
