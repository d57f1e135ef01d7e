#pragma once
// A whole number typed by a user (an option, a setting, a script's word), read strictly.
#include <string_view>

namespace runtime {

// The whole of `text` as a decimal number from `least` to `most`: digits, leading zeros allowed,
// after a '-' for a negative one; no '+', blank or anything else around them. A number too large
// for an int is out of range. `value` is set only when true.
bool ReadWholeNumber(std::string_view text, int least, int most, int& value);

}  // namespace runtime
