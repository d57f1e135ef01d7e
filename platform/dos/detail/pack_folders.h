#pragma once
// The folders of a pack, made from its member names: "/" or "\" between names, a trailing one
// marking a folder entry; a drive and leading separators are dropped (the name is taken from the
// pack's top), as are empty and "." names. A member whose name holds ".." is left out, and so is
// one whose name is taken already in its folder (the first member of a name wins) or that would
// go through a file. Names then get DOS names by the host rules, in each folder on its own.
#include <cstdint>
#include <ctime>
#include <string_view>
#include <vector>

#include "platform/dos/detail/host_directory.h"

namespace dos {

// Bytes a member yields at most, so that one that inflates without end (a "zip bomb") stops there.
// A member claiming more reads as its first kMemberByteLimit bytes; a pack inside a pack larger
// than this cannot be opened (it is read into memory to be opened).
constexpr uint64_t kMemberByteLimit = 16u << 20;

// What a pack's folders may hold, so that listing one costs work and memory in proportion to what
// it lists whatever its names spell: a member whose name is longer or goes through more folders,
// or that would add entries (its file and new folders) past the last one a pack may hold, is left out.
constexpr size_t kMemberNameLimit = 1024;  // bytes of its name as stored
constexpr size_t kMemberDepthLimit = 32;   // folders on its way
constexpr size_t kPackEntryLimit = 65536;  // files and folders in all of a pack's folders

struct PackMember {
  int64_t index;
  std::string_view name;  // as stored, "/"-separated; the archive's own, kept while it is open
  uint64_t size;
  time_t modified;
};

struct PackFolder {
  DirEntry self;        // as "." shows it
  FolderIndex entries;  // in DOS name order
};
// By number: 0 is the pack's top, and a folder's entry for a subfolder holds the subfolder's number.
using PackFolders = std::vector<PackFolder>;

// `self` describes the pack itself, the top folder's ".".
PackFolders BuildPackFolders(const std::vector<PackMember>& members, const DirEntry& self);

}  // namespace dos
