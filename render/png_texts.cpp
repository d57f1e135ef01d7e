#include "render/png_texts.h"

#include <algorithm>

#include "platform/display/quoted_text.h"
#include "platform/display/typed_text.h"

#include "render/piece_sauce.h"

namespace render {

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

headless::PngChunk ChunkOf(const PictureText& text) {
  std::vector<char32_t> characters = cp437::DecodeUtf8(text.text);
  if (std::all_of(characters.begin(), characters.end(), [](char32_t c) { return c <= 0xFF; }))
    return {"tEXt", text.keyword + '\0' + std::string(characters.begin(), characters.end())};
  // No compression, no language tag, no translated keyword.
  return {"iTXt", text.keyword + std::string("\0\0\0\0\0", 5) + text.text};
}

}  // namespace render
