#pragma once
// A module file read whole through DOS, its bytes taken from the far heap.
#include <cstdint>
#include <string>
#include <vector>

namespace mod_kit {

enum class ReadResult { Read, NotOpened, TooLarge };

// On Read, `bytes` holds the file and as many bytes are taken from the far heap.
ReadResult ReadModuleFile(const std::string& dosPath, std::vector<uint8_t>& bytes);

}  // namespace mod_kit
