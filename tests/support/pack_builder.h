#pragma once
// ZIP packs made with libzip for tests: members with their names and contents as given, stored,
// deflated or encrypted, and the byte surgery that makes the faults no archiver would write.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct PackMemberSpec {
  std::string name;     // as stored; a trailing "/" makes a folder entry
  std::string content;
  bool stored = false;  // else deflated
  bool encrypted = false;
};

// The pack's bytes.
std::string PackBytes(const std::vector<PackMemberSpec>& members);
// Every occurrence of `from` replaced by `to` of the same length (a name in both headers, say).
std::string Patched(std::string bytes, const std::string& from, const std::string& to);
// The compression method `from` of every member changed to `to`, in the local and the central headers.
std::string WithMethod(std::string bytes, uint16_t from, uint16_t to);

}  // namespace testing_support
