#pragma once
// The viewer showing one input as an art file, from the start of its view to the end prompt.
#include <cstddef>
#include <cstdint>

#include "viewer/viewing/view_piece.h"

namespace fuzz {

// storeRows > 0 turns scroll-back on (in the 25-line mode).
void ViewInput(const uint8_t* data, size_t size, PieceMode mode, int16_t storeRows = 0);

}  // namespace fuzz
