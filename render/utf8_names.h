#pragma once
// A name from outside (a host file's, a pack member's: any bytes) as UTF-8 for the readers of the
// PNG's text and of the manifest.
#include <string>
#include <string_view>

namespace render {

// Each byte that is not part of valid UTF-8 (a C1 control counted as such) becomes U+FFFD, and with
// `controls` each C0 control and DEL too; `replaced` tells whether any byte was.
std::string Utf8Name(std::string_view bytes, bool controls, bool* replaced = nullptr);

}  // namespace render
