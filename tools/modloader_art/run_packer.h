#pragma once
// The packer of modloader's resources: the inverse of Unpack's format 3.
#include <cstdint>
#include <string>
#include <vector>

namespace modloader_art {

// The packed resource that Unpack turns into `data` (all but its last byte, which the unpacker
// never sets). Runs and literals are chosen for the fewest bytes; the escape byte is a value the
// data does not hold. Empty when no value is free or the result would not fit the format.
std::string PackRuns(const std::vector<uint8_t>& data);

}  // namespace modloader_art
