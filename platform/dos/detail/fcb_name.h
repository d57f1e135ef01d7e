#pragma once
// The 11-character form in which DOS compares names and search masks: 8 name characters and 3
// extension characters, upper case, padded with blanks. In a mask "*" fills the rest of its field
// with "?", and "?" matches any character, the padding included.
#include <array>
#include <string_view>

namespace dos {

using FcbName = std::array<char, 11>;

FcbName ToFcbName(std::string_view nameOrMask);
bool HasWildcards(std::string_view nameOrMask);
bool FcbMatches(const FcbName& mask, const FcbName& name);

}  // namespace dos
