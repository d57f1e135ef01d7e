#pragma once
// Pictures put into the output folder and nowhere else: written to a scratch file of their own in
// that folder, then moved to their name in one step, so a reader never sees half a picture, an
// existing picture is replaced only when asked, and a link at the name is replaced, never followed.
// The folder is held by a descriptor, so that it is found at any depth.
#include <cstdio>
#include <functional>
#include <string>

namespace render {

enum class Placed { Written, Exists, Failed };

// The output folder, made when missing (with the folders above it) and opened for the pictures;
// scratch files that ended runs left in it (killed outright, as by SIGKILL) are removed. False
// with `why` when it cannot be made, is not a folder or cannot be opened.
bool OpenOutputFolder(const std::string& folder, std::string& why);

// Whether the output folder holds an entry of this name (a link counts, as it is not followed).
bool InOutputFolder(const std::string& name);

// `write` fills the open file and says whether it succeeded. On Failed, `why` says what went
// wrong and nothing is left behind.
Placed PlaceFile(const std::string& name, bool replace, const std::function<bool(FILE*)>& write, std::string& why);

// From here on every signal that ends a process (unless it is ignored, as nohup ignores SIGHUP)
// removes the scratch file being written before it ends the process as it would have, so a
// batch cut short leaves no half-written file behind.
void RemoveScratchOnSignals();

}  // namespace render
