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

// As it is, but with U+FFFD for every control byte and every byte that is not part of valid
// UTF-8: for a title, where quotes and \xNN would stand out and a control byte must not go.
std::string Printable(std::string_view text);

}  // namespace display
