#include "platform/dos/detail/fcb_name.h"

#include <algorithm>

namespace dos {
namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Copies one field; characters beyond its width are dropped, as DOS drops them.
void FillField(std::string_view text, char* field, size_t width) {
  for (size_t i = 0; i < text.size() && i < width; ++i) {
    if (text[i] == '*') {
      std::fill(field + i, field + width, '?');
      return;
    }
    field[i] = Upper(text[i]);
  }
}

}  // namespace

FcbName ToFcbName(std::string_view nameOrMask) {
  FcbName fcb;
  fcb.fill(' ');
  // "." and ".." are names of their own, not an empty name with an extension.
  if (nameOrMask == "." || nameOrMask == "..") {
    std::copy(nameOrMask.begin(), nameOrMask.end(), fcb.begin());
    return fcb;
  }
  size_t dot = nameOrMask.find('.');
  FillField(nameOrMask.substr(0, dot), fcb.data(), 8);
  if (dot != std::string_view::npos) {
    std::string_view extension = nameOrMask.substr(dot + 1);
    FillField(extension.substr(0, extension.find('.')), fcb.data() + 8, 3);
  }
  return fcb;
}

bool HasWildcards(std::string_view nameOrMask) {
  return nameOrMask.find_first_of("*?") != std::string_view::npos;
}

bool FcbMatches(const FcbName& mask, const FcbName& name) {
  for (size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] != '?' && mask[i] != name[i]) return false;
  }
  return true;
}

}  // namespace dos
