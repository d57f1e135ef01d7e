#pragma once
// The names in a module's header: the song's title and the sample names, which only ever show.
#include <cstdint>
#include <vector>

namespace mod_kit {

// Turns every byte of the title and the first 15 sample names that is neither printable ASCII nor
// NUL into a blank. Trackers ended names with a CR or wrote accented letters into them, and
// libxmp takes such a byte for the sign of another format and refuses a 15-sample Soundtracker
// module that holds one; the names are where every module's header has them.
void BlankUnprintableNames(std::vector<uint8_t>& module);

}  // namespace mod_kit
