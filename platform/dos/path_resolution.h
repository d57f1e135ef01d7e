#pragma once
// DOS paths on drive C: ("C:\ART\LOGO.ANS", "\bri-view.dsc", "..\X.ANS", "ART\."): an optional
// drive, "\" or "/" between names, names matched against the DOS names of each host directory
// without regard to case, "." and ".." (which stops at the root). The current directory lives here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/detail/host_directory.h"

namespace dos {

struct PathStep {
  std::string hostName;  // inside a pack: the member's name
  std::string dosName;
  bool pack = false;     // the step enters a pack
};
using Location = std::vector<PathStep>;  // from the root down; empty = the root

std::string HostPathOf(const Location& location);
std::string DosPathOf(const Location& location);  // "ART\SUB"

// A path taken apart: the directory it lies in, resolved, and its last name as written ("" when
// the path ends at a directory, as "C:", "\" or "ART\" do). Fails with kPathNotFound.
struct ParentAndName {
  Location directory;
  std::string name;
};
uint16_t ResolveParent(std::string_view dosPath, ParentAndName* out);

// What a whole path names: a directory (also for "C:\", "\", "." and "..", and a pack) or a file.
// Fails with kPathNotFound or kFileNotFound.
struct NamedEntry {
  Location location;
  bool directory = false;
};
uint16_t ResolveEntry(std::string_view dosPath, NamedEntry* out);

// Steps from a directory into a subdirectory, "." or ".."; false when there is no such directory.
bool StepInto(Location& location, std::string_view name);

// How the names of a host path are matched in the folders and packs it goes through: as stored,
// or as stored, else without regard to case, else as DOS names.
enum class HostNameMatch { Stored, Loosely };

// From a folder of the drive down the "/"-separated names of `path` (a doubled "/" counts once),
// each an entry's host name or a pack member's name. Fails with kPathNotFound or kFileNotFound.
uint16_t WalkHostNames(Location folder, std::string_view path, HostNameMatch match, NamedEntry* out);

// A host path as a place on the drive, also one that goes on inside a pack ("art/PACK.ZIP/SUB/A.ANS",
// relative to the process's folder): the host folders that hold it, then the pack's entries by
// their names in it, as stored. Fails with kPathNotFound or kFileNotFound.
uint16_t LocateHostPath(const std::string& hostPath, NamedEntry* out);

const Location& CurrentLocation();
void SetCurrentLocation(Location location);
void ResetCurrentLocation(const std::string& hostStartDir);

}  // namespace dos
