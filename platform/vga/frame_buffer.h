#pragma once
// The pixels of the current graphics mode, one byte each, row after row: the card's own memory,
// or plain RAM at A000:0000 in mode 13h.
#include <cstdint>

namespace vga::frame_buffer {

constexpr int kCardMemoryBytes = 2 * 1024 * 1024;

uint8_t* Pixels();
void Clear();  // the current mode's pixels
void Reset();  // all of the card's memory

}  // namespace vga::frame_buffer
