#include "render/png_texts.h"

#include <algorithm>
#include <cstdint>

#include "render/piece_sauce.h"
#include "render/utf8_names.h"

namespace render {

std::vector<PictureText> PictureTexts(const std::string& source, const SauceFields& sauce) {
  std::vector<PictureText> texts{{"Source file", Utf8Name(source, true)}};
  if (!sauce.present) return texts;
  SauceTexts fields = TextsOf(sauce);
  for (auto& [keyword, text] : {std::pair<const char*, std::string&>{"Title", fields.title},
                                {"Author", fields.author},
                                {"Group", fields.group},
                                {"Creation Time", fields.date}})
    if (!text.empty()) texts.push_back({keyword, text});
  return texts;
}

PngChunk ChunkOf(const PictureText& text) {
  bool ascii = std::all_of(text.text.begin(), text.text.end(), [](char c) { return uint8_t(c) < 0x80; });
  if (ascii) return {"tEXt", text.keyword + '\0' + text.text};
  // No compression, no language tag, no translated keyword.
  return {"iTXt", text.keyword + std::string("\0\0\0\0\0", 5) + text.text};
}

}  // namespace render
