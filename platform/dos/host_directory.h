#pragma once
// A host directory as DOS sees it: its directories and regular files (symbolic links followed),
// each with its DOS name and find-data fields, in DOS name order. Anything else (FIFOs, sockets,
// devices, dangling links) and entries that cannot be examined do not exist for DOS.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dos {

struct DirEntry {
  std::string hostName;
  std::string dosName;
  uint8_t attribute = 0;
  uint16_t time = 0;
  uint16_t date = 0;
  uint32_t size = 0;
};

// Empty when the directory cannot be read. The DOS names given stay for the run (see NameTable).
std::optional<std::vector<DirEntry>> ListHostDirectory(const std::string& hostPath);
void ForgetDosNames();

// Find-data fields of a host directory itself (for "." and ".."); nothing when it cannot be examined.
std::optional<DirEntry> DescribeHostDirectory(const std::string& hostPath, const std::string& dosName);

}  // namespace dos
