#pragma once
// DOS names for the host names of one directory. A name that is already a valid 8.3 name keeps
// it, upper-cased; every other name (too long, several dots, a leading dot, characters DOS does
// not allow, a case twin of a name already taken) gets a unique NAME~N.EXT. New names are given
// in byte order of the host names, so the result never depends on the order the host lists them in.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace dos {

// The names given so far in one directory. A name once given stays with its host name and is
// never given to another, as short names on a disk stay put: a path the program keeps (its start
// directory) goes on naming the same entry while other entries come and go.
struct NameTable {
  std::unordered_map<std::string, std::string> byHostName;
  std::unordered_set<std::string> taken;
};

// One DOS name per host name, in the order given.
std::vector<std::string> AssignDosNames(const std::vector<std::string>& hostNames, NameTable& table);

}  // namespace dos
