#pragma once
// The art files below a folder, as the PC's DOS drive shows it: host folders, packs and the
// folders inside packs (a pack inside a pack too) are all folders to it. For -r every art file
// at any depth; without it, the folders that hold some, for the line of a folder without art.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/path_resolution.h"
#include "render/pack_members.h"

namespace render {

// How many folders down a walk goes at most: a pack may hold itself (and a mount the folder above).
constexpr int kDeepestWalk = 32;

struct WalkedFolder {
  dos::Location location;
  std::string path;                   // as the operand spells it, then the names walked, "/" between
  std::string relative;               // the names walked from the operand's folder on; "" for it
  std::optional<PackOperand> inPack;  // the pack it lies in and its path there, when in one
};

// What the walk meets: an art file, or a folder that it cannot read or go into.
struct Met {
  std::string path, relative;
  std::optional<PackOperand> member;  // for a member of a pack
  std::string problem;                // for a folder; "" for an art file
};
using Meet = std::function<bool(const Met&)>;  // false stops the walk

// `name` in the folder `path` ("" for the current one): "/" between them unless `path` ends with one.
std::string Below(const std::string& path, const std::string& name);

// The host folder an operand names, on the PC started in the folder above it.
std::optional<WalkedFolder> HostFolder(const std::string& operand, std::string& why);

// Meets the art files below the folder (names that start with a dot left out) in name order,
// folder by folder as the names sort; false when `meet` stopped it.
bool WalkArt(const WalkedFolder& top, const Meet& meet);

// The names of the folder's own folders that hold art at some depth, in name order.
std::vector<std::string> FoldersHoldingArt(const WalkedFolder& top);

}  // namespace render
