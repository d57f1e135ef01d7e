/*
 * Writes a colour as decimal escape fields onto the end of the caller's string, each led by a
 * semicolon.
 */
#include "platform/display/common/colour_escape.h"

#include <charconv>
#include <cstring>

namespace display {
namespace {

void AppendField(int value, std::string& out) {
  // Holds the semicolon and three digits, enough for 255; a value above 999 would not fit.
  char digits[4] = {';'};
  auto end = std::to_chars(digits + 1, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

}  // namespace

void AppendTrueColour(ColourLayer layer, uint32_t colour, std::string& out) {
  uint8_t bytes[4];
  std::memcpy(bytes, &colour, 4);
  AppendField(int(layer), out);
  out += ";2";
  // Alpha, the fourth byte, is left out.
  for (int component = 0; component < 3; ++component) AppendField(bytes[component], out);
}

}  // namespace display
