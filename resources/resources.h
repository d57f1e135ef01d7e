#pragma once
// Artwork and fonts embedded in the programs, by file name (the files in resources/).
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace resources {

struct Blob {
  const uint8_t* data = nullptr;
  size_t size = 0;
  explicit operator bool() const { return data != nullptr; }
};

// The embedded file of that name; an empty blob when there is none.
Blob Find(std::string_view name);

}  // namespace resources
