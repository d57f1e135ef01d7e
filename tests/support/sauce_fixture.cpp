/*
 * Puts the art, an end-of-file byte and a fixed-width record into one string. The fields stand at
 * fixed offsets, so each text is padded or cut to its width.
 */
#include "tests/support/sauce_fixture.h"

namespace testing_support {
namespace {

std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace

std::string WithSauce(const std::string& art, const std::string& title, const std::string& author,
                      const std::string& group, const std::string& date) {
  std::string record = "SAUCE00" + Padded(title, 35) + Padded(author, 20) + Padded(group, 20) + Padded(date, 8);
  uint32_t size = uint32_t(art.size());
  // Low byte first: 300 bytes of art give 2C 01 00 00.
  for (int i = 0; i < 4; ++i) record += char((size >> (8 * i)) & 0xFF);
  // The explicit length keeps the final zero byte.
  record += std::string("\x01\x01\x50\x00", 4);  // character data, ANSi, 80 columns
  // 90 bytes of text, 4 of size and these 4 make 98; zeros fill the rest.
  record.resize(128, '\0');
  return art + "\x1A" + record;
}

}  // namespace testing_support
