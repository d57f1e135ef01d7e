#pragma once
// Writing a generator's files into the project, or checking that the committed ones are current.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artwork/artwork.h"

namespace artwork {

// A generator's command line, "[--check] PROJECT_ROOT"; false (after the usage line) when it is not.
bool ReadArguments(int argc, char** argv, std::filesystem::path& root, bool& check);

std::string ReadFile(const std::filesystem::path& path);  // empty when missing

// Writes every file below root (listing each), or with check writes nothing and names each file
// that differs. 0 when all is well, else 1.
int WriteOrCheck(const std::filesystem::path& root, const std::vector<OutputFile>& files, bool check);

}  // namespace artwork
