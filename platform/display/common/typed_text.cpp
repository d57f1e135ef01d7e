/*
 * Decodes UTF-8 into code points, and finds the code page 437 byte of a code point by binary
 * search in a table that inverts ToUnicode. The two functions are independent: a caller passes on
 * each decoded character itself.
 */
#include "platform/display/common/typed_text.h"

#include <algorithm>
#include <utility>

#include "platform/display/common/cp437.h"

namespace cp437 {

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  size_t i = 0;
  while (i < text.size()) {
    uint8_t lead = uint8_t(text[i]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      ++i;  // a stray or cut-off byte: skip it, keep the rest
      continue;
    }
    // Keeps the lead byte's payload: 5 bits for length 2 (0x7F >> 2 is 0x1F), 4 for 3, 3 for 4.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      uint8_t next = uint8_t(text[i + k]);
      valid = valid && (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    if (valid) out.push_back(c);
    // After a bad sequence only its lead is skipped, since the next byte may start a character.
    i += valid ? length : 1;
  }
  return out;
}

std::optional<uint8_t> Cp437ForTyped(char32_t character) {
  using Pair = std::pair<char32_t, uint8_t>;
  static const std::vector<Pair> byCharacter = [] {
    std::vector<Pair> pairs;
    for (int b = 0x20; b <= 0xFF; ++b)
      if (b != 0x7F) pairs.emplace_back(cp437::ToUnicode(uint8_t(b)), uint8_t(b));
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }();
  auto it = std::lower_bound(byCharacter.begin(), byCharacter.end(), Pair{character, 0});
  if (it == byCharacter.end() || it->first != character) return std::nullopt;
  return it->second;
}

}  // namespace cp437
