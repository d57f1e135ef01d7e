#pragma once
// The DAC read back through its ports, for the palette tests.
#include <array>
#include <cstdint>

namespace dac {

std::array<uint8_t, 3> Entry(int entry);
void Fill(uint8_t seed);  // every entry set to distinct values made from seed

}  // namespace dac
