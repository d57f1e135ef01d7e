#include "render/folder_walk.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos/dos.h"
#include "platform/dos/drive_folders.h"
#include "platform/dos/host_open.h"
#include "render/batch_plan.h"
#include "render/piece_render.h"

namespace render {
namespace {

const std::string kTooDeep = "more than " + std::to_string(kDeepestWalk) + " folders down, not walked";

bool IsFolder(const dos::DirEntry& entry) { return (entry.attribute & dos::kDirectory) != 0; }

// A host folder reached through a link is left to the walk of the folder it links to, as grep -r
// leaves it: a link to a folder above would walk that one again at every level. (A link to a pack
// is a link to a file, and taken.)
bool IsLinkedFolder(const WalkedFolder& folder, const dos::DirEntry& entry) {
  struct stat info;
  return !folder.inPack && IsFolder(entry) && !entry.pack &&
         lstat(Below(folder.path, entry.hostName).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The folder's entries the walk takes, by host name; nothing, with `problem`, when it cannot be
// read (a pack that cannot be read lists as one without members).
std::optional<dos::Listing> Shown(const WalkedFolder& folder, std::string& problem) {
  auto listing = dos::ListFolder(folder.location);
  if (!listing) problem = "cannot read the folder";
  if (listing && listing->empty() && !folder.location.empty() && folder.location.back().pack)
    problem = "no members in it (or it cannot be read as a pack)";
  if (!problem.empty()) return std::nullopt;
  std::erase_if(*listing, [&](const dos::DirEntry& entry) {
    return entry.hostName.starts_with('.') || IsLinkedFolder(folder, entry);
  });
  std::sort(listing->begin(), listing->end(),
            [](const dos::DirEntry& a, const dos::DirEntry& b) { return a.hostName < b.hostName; });
  return listing;
}

std::optional<PackOperand> InPack(const WalkedFolder& folder, const std::string& name) {
  if (!folder.inPack) return std::nullopt;
  return PackOperand{folder.inPack->pack, Below(folder.inPack->inner, name)};
}

WalkedFolder Into(const WalkedFolder& folder, const dos::DirEntry& entry) {
  WalkedFolder into{folder.location, Below(folder.path, entry.hostName), Below(folder.relative, entry.hostName),
                    InPack(folder, entry.hostName)};
  into.location.push_back({entry.hostName, entry.dosName, entry.pack});
  if (!into.inPack && entry.pack) into.inPack = PackOperand{into.path, ""};
  return into;
}

bool Walk(const WalkedFolder& folder, int depth, const Meet& meet) {
  std::string problem;
  auto entries = Shown(folder, problem);
  if (!entries) return meet({folder.path, folder.relative, std::nullopt, problem});
  for (const dos::DirEntry& entry : *entries) {
    if (!IsFolder(entry)) {
      if (IsArtTextName(entry.hostName) &&
          !meet({Below(folder.path, entry.hostName), Below(folder.relative, entry.hostName),
                 InPack(folder, entry.hostName), ""}))
        return false;
      continue;
    }
    WalkedFolder into = Into(folder, entry);
    bool going = depth < kDeepestWalk ? Walk(into, depth + 1, meet)
                                      : meet({into.path, into.relative, std::nullopt, kTooDeep});
    if (!going) return false;
  }
  return true;
}

}  // namespace

std::string Below(const std::string& path, const std::string& name) {
  if (path.empty()) return name;
  return path.ends_with('/') ? path + name : path + "/" + name;
}

std::optional<WalkedFolder> HostFolder(const std::string& operand, std::string& why) {
  std::string real = dos::RealHostPath(operand);
  if (real.empty()) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  auto found = LookUpInPack({real, ""}, why);
  if (!found) return std::nullopt;
  return WalkedFolder{found->location, operand, "", std::nullopt};
}

bool WalkArt(const WalkedFolder& top, const Meet& meet) { return Walk(top, 0, meet); }

std::vector<std::string> FoldersHoldingArt(const WalkedFolder& top) {
  std::vector<std::string> holding;
  std::string problem;
  auto entries = Shown(top, problem);
  if (!entries) return holding;
  for (const dos::DirEntry& entry : *entries) {
    // Stopped at its first art file; folders it cannot read or go into do not stop it.
    if (IsFolder(entry) && !Walk(Into(top, entry), 1, [](const Met& met) { return !met.problem.empty(); }))
      holding.push_back(entry.hostName);
  }
  return holding;
}

}  // namespace render
