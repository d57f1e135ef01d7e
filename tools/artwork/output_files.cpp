/*
 * Reads the generator's command line, then writes a list of in-memory files below a root or
 * compares them with what is there. Both modes walk the same list and build paths the same way.
 */
#include "tools/artwork/output_files.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace artwork {

bool ReadArguments(int argc, char** argv, std::filesystem::path& root, bool& check) {
  // Either accepted form leaves the root as the last argument.
  check = argc == 3 && std::string(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: %s [--check] PROJECT_ROOT\n", argv[0]);
    return false;
  }
  root = argv[argc - 1];
  return true;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int WriteOrCheck(const std::filesystem::path& root, const std::vector<OutputFile>& files, bool check) {
  int stale = 0;
  for (const OutputFile& file : files) {
    const std::filesystem::path path = root / file.path;
    if (check) {
      // A missing file reads as empty, so it differs from any made file that has bytes. The loop
      // goes on and names further stale files.
      if (ReadFile(path) != file.bytes) std::fprintf(stderr, "%s differs from what the generator makes\n", file.path.c_str()), ++stale;
      continue;
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << file.bytes;
    std::printf("%-36s %6zu bytes\n", file.path.c_str(), file.bytes.size());
  }
  return stale == 0 ? 0 : 1;
}

}  // namespace artwork
