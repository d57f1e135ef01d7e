#pragma once
// An embedded file. Each owner's files are found through its own generated header,
// "resources/OWNER/embedded.h" (see resources/CMakeLists.txt).
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace resources {

struct Blob {
  const uint8_t* data = nullptr;
  size_t size = 0;
  explicit operator bool() const { return data != nullptr; }
};

}  // namespace resources
