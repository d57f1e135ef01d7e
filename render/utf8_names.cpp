/*
 * Copies a name one UTF-8 sequence at a time, putting U+FFFD for what cannot stay.
 */
#include "render/utf8_names.h"

#include "platform/display/quoted_text.h"

namespace render {

std::string Utf8Name(std::string_view bytes, bool controls, bool* replaced) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string name;
  bool any = false;
  for (size_t i = 0; i < bytes.size();) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    size_t length = c < 0x80 ? 1 : display::Utf8Length(bytes.substr(i));
    bool control = c < 0x20 || c == 0x7F;
    if (length == 0 || (controls && control)) {
      name += kReplacement;
      any = true;
      // Skipping a single byte keeps a good character behind a broken lead byte: C3h 41h gives
      // U+FFFD, then "A".
      ++i;
      continue;
    }
    name += bytes.substr(i, length);
    i += length;
  }
  if (replaced) *replaced = any;
  return name;
}

}  // namespace render
