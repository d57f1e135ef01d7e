#pragma once
// DOS names for the host names of one directory. A name that is already a valid 8.3 name keeps
// it, upper-cased; every other name (too long, several dots, a leading dot, characters DOS does
// not allow, a case twin of a name already taken) gets a unique NAME~N.EXT. The result depends
// only on the set of names, never on the order the host lists them in.
#include <string>
#include <vector>

namespace dos {

// One DOS name per host name, in the order given.
std::vector<std::string> AssignDosNames(const std::vector<std::string>& hostNames);

}  // namespace dos
