/*
 * Finds art inside packs: an operand is split at its first pack, its inner path is walked down the
 * drive's folders, and the location reached gives back a size or a path. Only the split asks the
 * host's file system. A location is a chain of steps whose last one is the entry itself.
 */
#include "render/pack_members.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/dos/drive_folders.h"
#include "platform/dos/folder_entries.h"

namespace render {
namespace {

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::optional<PackOperand> SplitPackOperand(const std::string& operand) {
  // Starts at 1 so that an absolute path's leading slash yields no empty prefix.
  // "art/P.ZIP/D/A.ANS" tries "art", then "art/P.ZIP", and leaves "D/A.ANS" as the inner path.
  for (size_t end = operand.find('/', 1);; end = operand.find('/', end + 1)) {
    std::string prefix = operand.substr(0, end);
    // A folder with a pack's name fails the file test, and the search goes on below it.
    if (dos::IsPackName(std::filesystem::path(prefix).filename().string()) && IsRegularFile(prefix)) {
      std::string inner = end == std::string::npos ? "" : operand.substr(end + 1);
      while (inner.ends_with('/')) inner.pop_back();
      return PackOperand{prefix, inner};
    }
    if (end == std::string::npos) return std::nullopt;
  }
}

std::optional<MemberFound> FindMember(dos::Location folder, std::string_view path) {
  dos::NamedEntry found;
  if (dos::WalkHostNames(std::move(folder), path, dos::HostNameMatch::Loosely, &found) != 0) return std::nullopt;
  return MemberFound{std::move(found.location), found.directory};
}

uint32_t MemberSizeAt(const dos::Location& location) {
  if (location.empty()) return 0;
  // The size stands in the parent's listing, so the last step is dropped to list the parent and
  // then looked up there by name.
  auto listing = dos::MappedFolder(dos::Location(location.begin(), location.end() - 1));
  const dos::DirEntry* entry = listing ? listing->FindHostName(location.back().hostName) : nullptr;
  return entry ? entry->size : 0;
}

std::string InnerPathOf(const dos::Location& location) {
  auto step = std::find_if(location.begin(), location.end(), [](const dos::PathStep& s) { return s.pack; });
  std::string inner;
  if (step == location.end()) return inner;
  // Steps past the pack itself first, so its own name stays out of the path.
  for (++step; step != location.end(); ++step) inner += (inner.empty() ? "" : "/") + step->hostName;
  return inner;
}

std::string SourceNameOf(const PackOperand& operand) {
  return std::filesystem::path(operand.pack).filename().string() + "/" + operand.inner;
}

}  // namespace render
