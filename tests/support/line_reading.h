#pragma once
// A whole line by the viewer's rules, however long, for tests that read a file line by line.
// The programs read lines in bounded parts (InputFile::ReadLinePart).
#include <string>

#include "platform/runtime/text_file.h"

namespace testing_support {

std::string ReadLine(runtime::InputFile& file);

}  // namespace testing_support
