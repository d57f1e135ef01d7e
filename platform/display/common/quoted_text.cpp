/*
 * Turns untrusted bytes into text fit to print, in one pass from left to right. Both public
 * functions let printable ASCII through themselves and ask Utf8Length about the rest; a length of
 * 0 means the byte at hand is replaced alone and the scan goes on at the next one.
 */
#include "platform/display/common/quoted_text.h"

namespace display {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 character that starts `text` (its shortest form, no surrogate,
// at most U+10FFFF), 0 when none does.
size_t Utf8Length(std::string_view text) {
  // Reading past the end gives 0, which is no continuation byte, so a character cut off by the end
  // fails the loop below.
  auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; };
  unsigned char lead = byte(0), second = byte(1);
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (lead < 0xC2 || lead > 0xF4) return 0;
  for (size_t i = 1; i < length; ++i)
    if (!IsContinuation(byte(i))) return 0;
  // Overlong forms (E0 80, F0 80), surrogates (ED A0) and values above U+10FFFF (F4 90) show in
  // the second byte.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F))
    return 0;
  if (lead == 0xC2 && second < 0xA0) return 0;  // U+0080..U+009F: the C1 controls
  return length;
}

}  // namespace

std::string Quoted(std::string_view text, size_t mostBytes) {
  static const char kHex[] = "0123456789ABCDEF";
  // The cut may split a character: "é" with mostBytes 1 comes out as "\xC3"...
  std::string_view shown = text.substr(0, mostBytes);
  std::string out = "\"";
  for (size_t i = 0; i < shown.size();) {
    unsigned char c = static_cast<unsigned char>(shown[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else if (size_t length = Utf8Length(shown.substr(i)); length > 0) {
      out += shown.substr(i, length);
      i += length;
      continue;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
    ++i;
  }
  if (text.size() > shown.size()) out += "...";
  return out + "\"";
}

std::string Printable(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t length = c >= 0x20 && c < 0x7F ? 1 : Utf8Length(text.substr(i));
    if (length == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD
      ++i;
      continue;
    }
    out += text.substr(i, length);
    i += length;
  }
  return out;
}

}  // namespace display
