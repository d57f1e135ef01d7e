#pragma once
// The viewer showing one input as an art file, from the start of its view to the end prompt.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// viewMode is a view mode name of the file menu; storeRows > 0 turns scroll-back on.
void ViewInput(const uint8_t* data, size_t size, const std::string& viewMode, int16_t storeRows = 0);

}  // namespace fuzz
