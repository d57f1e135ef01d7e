#include "render/png_texts.h"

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

}  // namespace render
