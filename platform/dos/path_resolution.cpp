#include "platform/dos/path_resolution.h"

#include <fcntl.h>
#include <strings.h>

#include <algorithm>
#include <memory>
#include <span>

#include "platform/dos/detail/fcb_name.h"
#include "platform/dos/detail/name_mapping.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_folders.h"
#include "platform/dos/host_open.h"

namespace dos {
namespace {

Location current;
Location startLocation;  // the directory that was current at start

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsHostSeparator(char c) { return c == '/'; }

// The names between separators; empty names (a doubled separator) are skipped.
std::vector<std::string_view> SplitNames(std::string_view path, bool (*separator)(char)) {
  std::vector<std::string_view> names;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !separator(path[end])) ++end;
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// How DOS names a host directory on the way down from the root: as its parent lists it, or by
// itself when the parent cannot be listed.
std::string DosNameWithin(const Location& parent, const std::string& hostName) {
  if (auto listing = MappedHostDirectory(HostPathOf(parent)))
    if (const DirEntry* entry = listing->FindHostName(hostName)) return entry->dosName;
  NameTable alone;
  return AssignDosNames({hostName}, alone)[0];
}

// The ways down to the start and the current directory are known step by step, so a folder on
// them that may be entered but not listed (mode 711, as home folders often are) still leads
// through to the art, the description file and the fonts below it.
bool StepAlongKnownWay(Location& location, std::string_view name) {
  if (name.empty() || HasWildcards(name)) return false;
  FcbName wanted = ToFcbName(name);
  auto sameHostName = [](const PathStep& a, const PathStep& b) { return a.hostName == b.hostName; };
  for (const Location* way : {&current, &startLocation}) {
    if (way->size() <= location.size() ||
        !std::equal(location.begin(), location.end(), way->begin(), sameHostName))
      continue;
    const PathStep& next = (*way)[location.size()];
    if (ToFcbName(next.dosName) != wanted) continue;
    location.push_back(next);
    return true;
  }
  return false;
}

// A host folder named by its real path, step by step from the root.
Location HostFolderLocation(const std::string& realPath) {
  Location location;
  for (std::string_view hostName : SplitNames(realPath, IsHostSeparator)) {
    std::string name(hostName);
    location.push_back({name, DosNameWithin(location, name)});
  }
  return location;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

const DirEntry* FindNamed(const FolderIndex& listing, std::string_view name, HostNameMatch match) {
  if (const DirEntry* entry = listing.FindHostName(name)) return entry;
  if (match == HostNameMatch::Stored) return nullptr;
  for (const DirEntry& entry : listing.Entries())
    if (SameIgnoringCase(entry.hostName, name)) return &entry;
  return listing.FindByName(name);
}

uint16_t WalkNames(NamedEntry entry, std::span<const std::string_view> names, HostNameMatch match, NamedEntry* out) {
  for (size_t i = 0; i < names.size(); ++i) {
    auto listing = entry.directory ? MappedFolder(entry.location) : nullptr;
    const DirEntry* found = listing ? FindNamed(*listing, names[i], match) : nullptr;
    if (!found) return i + 1 < names.size() ? kPathNotFound : kFileNotFound;
    entry.location.push_back({found->hostName, found->dosName, found->pack});
    entry.directory = (found->attribute & kDirectory) != 0;
  }
  *out = std::move(entry);
  return 0;
}

// Opened, not examined by name: a folder nested deeper than PATH_MAX is one too.
bool IsHostFolder(const std::string& path) { return HostFd(OpenHostPath(path, O_PATH | O_DIRECTORY)).IsOpen(); }

}  // namespace

std::string HostPathOf(const Location& location) {
  if (location.empty()) return "/";
  std::string path;
  for (const PathStep& step : location) path += "/" + step.hostName;
  return path;
}

std::string DosPathOf(const Location& location) {
  std::string path;
  for (const PathStep& step : location) {
    if (!path.empty()) path += '\\';
    path += step.dosName;
  }
  return path;
}

bool StepInto(Location& location, std::string_view name) {
  if (name == ".") return true;
  if (name == "..") {
    if (!location.empty()) location.pop_back();
    return true;
  }
  auto listing = MappedFolder(location);
  if (!listing) return StepAlongKnownWay(location, name);
  const DirEntry* entry = listing->FindByName(name);
  if (!entry || !(entry->attribute & kDirectory)) return false;
  location.push_back({entry->hostName, entry->dosName, entry->pack});
  return true;
}

uint16_t ResolveParent(std::string_view dosPath, ParentAndName* out) {
  if (dosPath.size() >= 2 && dosPath[1] == ':') {
    if (dosPath[0] != 'C' && dosPath[0] != 'c') return kPathNotFound;
    dosPath.remove_prefix(2);
  }
  Location location = (!dosPath.empty() && IsSeparator(dosPath[0])) ? Location() : current;
  std::vector<std::string_view> names = SplitNames(dosPath, IsSeparator);
  bool endsAtDirectory = names.empty() || IsSeparator(dosPath.back());
  size_t directoryNames = endsAtDirectory ? names.size() : names.size() - 1;
  for (size_t i = 0; i < directoryNames; ++i) {
    if (!StepInto(location, names[i])) return kPathNotFound;
  }
  out->directory = std::move(location);
  out->name = endsAtDirectory ? std::string() : std::string(names.back());
  return 0;
}

uint16_t ResolveEntry(std::string_view dosPath, NamedEntry* out) {
  if (dosPath.empty()) return kFileNotFound;
  ParentAndName parts;
  if (uint16_t error = ResolveParent(dosPath, &parts)) return error;
  Location location = std::move(parts.directory);
  if (parts.name.empty() || parts.name == "." || parts.name == "..") {
    StepInto(location, parts.name);
    *out = {std::move(location), true};
    return 0;
  }
  auto listing = MappedFolder(location);
  if (!listing) return kPathNotFound;
  const DirEntry* entry = listing->FindByName(parts.name);
  if (!entry) return kFileNotFound;
  location.push_back({entry->hostName, entry->dosName, entry->pack});
  *out = {std::move(location), (entry->attribute & kDirectory) != 0};
  return 0;
}

const Location& CurrentLocation() { return current; }

void SetCurrentLocation(Location location) { current = std::move(location); }

uint16_t WalkHostNames(Location folder, std::string_view path, HostNameMatch match, NamedEntry* out) {
  return WalkNames({std::move(folder), true}, SplitNames(path, IsHostSeparator), match, out);
}

uint16_t LocateHostPath(const std::string& hostPath, NamedEntry* out) {
  std::vector<std::string_view> names = SplitNames(hostPath, IsHostSeparator);
  // The longest head of the path that is a host folder; the rest lies in the packs below it.
  size_t head = names.size();
  std::string folder;
  for (;; --head) {
    std::string path = !hostPath.empty() && hostPath[0] == '/' ? "/" : "";
    for (size_t i = 0; i < head; ++i) path += std::string(names[i]) + (i + 1 < head ? "/" : "");
    folder = RealHostPath(path.empty() ? "." : path);
    if (!folder.empty() && IsHostFolder(folder)) break;
    if (head == 0) return kPathNotFound;
  }
  return WalkNames({HostFolderLocation(folder), true}, std::span(names).subspan(head), HostNameMatch::Stored, out);
}

void ResetCurrentLocation(const std::string& hostStartDir) {
  // A host folder, or a folder inside a pack; anything else starts in the process's folder.
  NamedEntry start;
  if (LocateHostPath(hostStartDir, &start) == 0 && start.directory)
    current = std::move(start.location);
  else
    current = HostFolderLocation(RealHostPath("."));
  startLocation = current;
}

}  // namespace dos
