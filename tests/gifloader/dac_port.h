#pragma once
// The DAC and the font plane as a test reads them.
#include <array>
#include <cstdint>

namespace dac_port {

using Palette = std::array<uint8_t, 768>;

Palette Read();                       // through 3C7h/3C9h
void Write(const Palette& palette);   // through 3C8h/3C9h
// Entry n with components n % 64, (n + 21) % 64, (n + 42) % 64: every entry lit, every level used.
Palette Sample();

}  // namespace dac_port
