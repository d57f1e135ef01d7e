#include "platform/runtime/whole_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

TEST(WholeNumber, TakesOnlyTheWholeTextAsADecimalWithinItsBounds) {
  constexpr int kUntouched = 12345;
  struct Case {
    std::string text;
    int least, most;
    std::optional<int> expected;  // none: refused, the value left as it was
  } cases[] = {
      {"7", 1, 17, 7},
      {"1", 1, 17, 1},                 // the bounds themselves
      {"17", 1, 17, 17},
      {"0", 1, 17, std::nullopt},      // just outside them
      {"18", 1, 17, std::nullopt},
      {"007", 1, 17, 7},               // leading zeros
      {"-5", -10, 10, -5},             // a minus sign, but never a plus
      {"-0", 0, 3, 0},
      {"-5", 1, 17, std::nullopt},
      {"+5", 1, 17, std::nullopt},
      {"-", -10, 10, std::nullopt},
      {"", 0, 3, std::nullopt},
      {"12x", 1, 99, std::nullopt},    // anything around the digits
      {" 12", 1, 99, std::nullopt},
      {"12 ", 1, 99, std::nullopt},
      {"1.5", 1, 99, std::nullopt},
      {"0x10", 0, 99, std::nullopt},
      {"2147483647", 1, INT_MAX, INT_MAX},  // an int's own ends, and past them
      {"-2147483648", INT_MIN, 0, INT_MIN},
      {"2147483648", 1, INT_MAX, std::nullopt},
      {"-2147483649", INT_MIN, 0, std::nullopt},
      {"99999999999999999999", 1, INT_MAX, std::nullopt},
  };
  for (const Case& c : cases) {
    int value = kUntouched;
    bool read = runtime::ReadWholeNumber(c.text, c.least, c.most, value);
    EXPECT_EQ(read, c.expected.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(value, c.expected.value_or(kUntouched)) << '"' << c.text << '"';
  }
}

}  // namespace
