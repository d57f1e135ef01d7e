#pragma once
// Where a program finds what an install puts at a fixed place from the programs' folder (the
// window module, the example art), and what it takes instead when run from its build.
#include <filesystem>
#include <string>

namespace pc {

enum class Installed { File, Folder };

// The path `fromProgram` from the running program's own folder, when an install put a file (of
// any kind) or a folder there; else `built`, the build's or the source tree's, for a program run
// from its build (a test, a benchmark).
std::string InstalledElseBuilt(const std::filesystem::path& fromProgram, Installed kind, const std::string& built);

}  // namespace pc
