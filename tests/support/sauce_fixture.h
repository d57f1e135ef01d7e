#pragma once
// Art files with a SAUCE record behind them, as the scene's editors save them.
#include <string>

#include "platform/sauce/sauce_record.h"

namespace testing_support {

// The art, the end-of-file byte and a 128-byte record of these fields (an ANSi file, 80 cells wide).
std::string WithSauce(const std::string& art, const std::string& title, const std::string& author,
                      const std::string& group, const std::string& date);

// The flags' meaning for character and binary-text files. The programs show a record's title and
// credit only; the tests check that the flags read as their writer meant them.
bool IceColours(const sauce::Record& record);  // bright backgrounds instead of blink
enum class LetterSpacing { Unset, EightDots, NineDots };  // how wide a character cell is
LetterSpacing Spacing(const sauce::Record& record);

}  // namespace testing_support
