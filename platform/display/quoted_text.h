#pragma once
// Text from outside the program (a file name, a word of a script) as a message shows it on a
// terminal: it may hold anything a name may, escape sequences and line ends included.
#include <string>
#include <string_view>

namespace display {

// In double quotes, with \" and \\ for a quote and a backslash, and every control byte (C0, DEL
// and the C1 controls) and every byte that is not part of valid UTF-8 as \xNN, so that no byte
// of it moves the cursor, retitles the window or starts a line of its own. At most `mostBytes`
// of the text are shown, then "...".
std::string Quoted(std::string_view text, size_t mostBytes = std::string_view::npos);

// The length of the valid UTF-8 character that starts `text` (its shortest form, no surrogate,
// at most U+10FFFF, no C1 control), 0 when none does.
size_t Utf8Length(std::string_view text);

}  // namespace display
