#pragma once
// Art files with a SAUCE record behind them, as the scene's editors save them.
#include <string>

namespace testing_support {

// The art, the end-of-file byte and a 128-byte record of these fields (an ANSi file, 80 cells wide).
std::string WithSauce(const std::string& art, const std::string& title, const std::string& author,
                      const std::string& group, const std::string& date);

}  // namespace testing_support
