#pragma once
// The names this program prints for the kit's chipset codes.
#include <cstdint>
#include <string_view>

// Codes 1..20 as the kit numbers them; any other code gets a name of its own too.
std::string_view ChipsetName(int16_t code);
