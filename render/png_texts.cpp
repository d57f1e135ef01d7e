#include "render/png_texts.h"

#include <cstdint>
#include <optional>

#include "platform/display/common/quoted_text.h"
#include "render/piece_sauce.h"

namespace render {
namespace {

// Valid UTF-8 as Latin-1, when it holds no character past U+00FF: those are ASCII, or two bytes
// led by C2h or C3h.
std::optional<std::string> Latin1Of(const std::string& utf8) {
  std::string latin1;
  for (size_t i = 0; i < utf8.size(); ++i) {
    uint8_t c = uint8_t(utf8[i]);
    if (c >= 0x80 && (c > 0xC3 || i + 1 == utf8.size())) return std::nullopt;
    latin1 += char(c < 0x80 ? c : (c & 0x03) << 6 | (uint8_t(utf8[++i]) & 0x3F));
  }
  return latin1;
}

}  // namespace

std::vector<PictureText> PictureTexts(const std::string& source, const SauceFields& sauce) {
  std::vector<PictureText> texts{{"Source file", display::Printable(source)}};
  if (!sauce.present) return texts;
  SauceTexts fields = TextsOf(sauce);
  for (auto& [keyword, text] : {std::pair<const char*, std::string&>{"Title", fields.title},
                                {"Author", fields.author},
                                {"Group", fields.group},
                                {"Creation Time", fields.date}})
    if (!text.empty()) texts.push_back({keyword, text});
  return texts;
}

display::PngChunk ChunkOf(const PictureText& text) {
  if (auto latin1 = Latin1Of(text.text)) return {"tEXt", text.keyword + '\0' + *latin1};
  // No compression, no language tag, no translated keyword.
  return {"iTXt", text.keyword + std::string("\0\0\0\0\0", 5) + text.text};
}

}  // namespace render
