/*
 * Joins the parts of one line until ReadLinePart reports its end; the part of that last call still
 * belongs to the line.
 */
#include "tests/support/line_reading.h"

namespace testing_support {

std::string ReadLine(runtime::InputFile& file) {
  constexpr size_t kPartBytes = 4096;
  std::string line, part;
  while (!file.ReadLinePart(part, kPartBytes)) line += part;
  return line + part;
}

}  // namespace testing_support
