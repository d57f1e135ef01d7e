#pragma once
// Pictures put into the output folder and nowhere else: written to a new file of their own in
// that folder, then moved to their name in one step, so a reader never sees half a picture, an
// existing picture is replaced only when asked, and a link at the name is replaced, never followed.
#include <cstdio>
#include <functional>
#include <string>

namespace render {

enum class Placed { Written, Exists, Failed };

// `write` fills the open file and says whether it succeeded. On Failed, `why` says what went
// wrong and nothing is left behind.
Placed PlaceFile(const std::string& folder, const std::string& name, bool replace,
                 const std::function<bool(FILE*)>& write, std::string& why);

// From here on SIGINT, SIGTERM and SIGHUP remove the file being written before they end the
// process as they would have, so a batch cut short leaves no half-written file behind.
void RemoveScratchOnSignals();

// The output folder, made when missing (with the folders above it); false with `why` when it
// cannot be made or is not a folder.
bool MakeOutputFolder(const std::string& folder, std::string& why);

}  // namespace render
