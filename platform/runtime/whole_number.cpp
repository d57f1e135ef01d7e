/*
 * Lets from_chars read the digits, then compares where it stopped with the text's end, so "12x"
 * fails at the x.
 */
#include "platform/runtime/whole_number.h"

#include <charconv>

namespace runtime {

bool ReadWholeNumber(std::string_view text, int least, int most, int& value) {
  int parsed = 0;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (failure != std::errc() || end != text.data() + text.size() || parsed < least || parsed > most) return false;
  value = parsed;
  return true;
}

}  // namespace runtime
