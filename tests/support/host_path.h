#pragma once
// The host file behind a DOS path, for tests that check what the drive maps a name to or read a
// file beside the program. The programs only ever reach files through DOS.
#include <string>

namespace testing_support {

// "" when the path names nothing or something inside a pack; a pack names its host file.
std::string HostPath(const std::string& dosPath);

}  // namespace testing_support
