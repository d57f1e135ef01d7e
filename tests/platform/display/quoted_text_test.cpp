/*
 * Checks that text is quoted for display with control bytes and malformed UTF-8 turned into
 * visible escapes.
 */
#include "platform/display/common/quoted_text.h"

#include <gtest/gtest.h>

namespace {

// The text with a zero byte gives its length so that it is not cut there. The literal before "2J"
// is split because a hex escape would take the 2 as another digit.
TEST(QuotedText, ValidUtf8StaysAndEveryOtherNonPrintingByteIsEscaped) {
  struct Case {
    std::string text, shown;
  } cases[] = {
      {"plain name.ans", "\"plain name.ans\""},
      {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
      {"caf\xC3\xA9 \xE2\x94\x80 \xF0\x9F\x8E\xA8", "\"caf\xC3\xA9 \xE2\x94\x80 \xF0\x9F\x8E\xA8\""},
      {std::string("a\0b\nc\x7F", 6), "\"a\\x00b\\x0Ac\\x7F\""},
      {"\x1B[2J\x1B]0;title\x07", "\"\\x1B[2J\\x1B]0;title\\x07\""},
      {"\xC2\x9B" "2J \xC2\x85", "\"\\xC2\\x9B2J \\xC2\\x85\""},                  // C1 controls
      {"\xC0\xAF \xE0\x80\xAF", "\"\\xC0\\xAF \\xE0\\x80\\xAF\""},                 // overlong forms
      {"\xED\xA0\x80 \xF4\x90\x80\x80", "\"\\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80\""},  // surrogate, past U+10FFFF
      {"\xE2\x94 \xFF\x80", "\"\\xE2\\x94 \\xFF\\x80\""},                          // cut short, stray bytes
  };
  for (const Case& c : cases) EXPECT_EQ(display::Quoted(c.text), c.shown) << c.shown;
  // The limit counts bytes of the text, not characters: cutting é after its first byte leaves an
  // incomplete sequence, which is escaped.
  EXPECT_EQ(display::Quoted("abcdef", 3), "\"abc...\"");
  EXPECT_EQ(display::Quoted("ab\xC3\xA9", 3), "\"ab\\xC3...\"");
}

}  // namespace
