#pragma once
// The folders of a pack, made from its member names: "/" or "\" between names, a trailing one
// marking a folder entry; a drive and leading separators are dropped (the name is taken from the
// pack's top), as are empty and "." names. A member whose name holds ".." is left out, and so is
// one whose name is taken already in its folder (the first member of a name wins) or that would
// go through a file. Names then get DOS names by the host rules, in each folder on its own.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos/host_directory.h"

namespace dos {

// Bytes a member yields at most, so that one that inflates without end (a "zip bomb") stops there.
// A member claiming more reads as its first kMemberByteLimit bytes; a pack inside a pack larger
// than this cannot be opened (it is read into memory to be opened).
constexpr uint64_t kMemberByteLimit = 16u << 20;

// Whether a host name or a member name is a pack's: it ends in ".zip", in any case.
bool IsPackName(std::string_view name);

struct PackMember {
  int64_t index;
  std::string name;  // as stored, "/"-separated
  uint64_t size;
  time_t modified;
};

struct PackFolder {
  DirEntry self;    // as "." shows it
  Listing entries;  // in DOS name order
};
// By inner path: the names of the folders on the way joined by "/", "" for the pack's top.
using PackFolders = std::unordered_map<std::string, PackFolder>;

// `self` describes the pack itself, the top folder's ".".
PackFolders BuildPackFolders(const std::vector<PackMember>& members, const DirEntry& self);

// The inner path of a folder's subfolder.
std::string InnerPathOf(const std::string& folder, const std::string& name);

}  // namespace dos
