#pragma once
// The entries of a folder of the DOS drive (a host directory or a folder inside a pack), and the
// same entries indexed for finding one by its name.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos/detail/fcb_name.h"

namespace dos {

struct DirEntry {
  std::string hostName;
  std::string dosName;
  uint8_t attribute = 0;
  uint16_t time = 0;
  uint16_t date = 0;
  uint32_t size = 0;
  bool pack = false;    // a ZIP pack, listed as a directory
  // Inside a pack: the member's index in it, or for a folder of the pack its number there.
  int64_t member = -1;
};
using Listing = std::vector<DirEntry>;

// Whether a host name or a member name is a pack's: it ends in ".zip", in any case.
bool IsPackName(std::string_view name);

// A folder's entries with lookups that take the same time however many entries it holds, so that
// a path or a member at the end of a folder of tens of thousands costs what one at its start does.
class FolderIndex {
 public:
  explicit FolderIndex(Listing entries = {});
  FolderIndex(FolderIndex&&) = default;
  FolderIndex& operator=(FolderIndex&&) = default;
  FolderIndex(const FolderIndex&) = delete;
  FolderIndex& operator=(const FolderIndex&) = delete;

  const Listing& Entries() const { return entries_; }
  // The entry with this host name; null when there is none.
  const DirEntry* FindHostName(std::string_view hostName) const;
  // The entry that a name without wildcards names, compared as DOS compares names; null when none.
  const DirEntry* FindByName(std::string_view name) const;

 private:
  struct FcbHash {
    size_t operator()(const FcbName& name) const;
  };
  Listing entries_;
  // Keys view the entries' own names, which stay where they are: the entries are never changed.
  std::unordered_map<std::string_view, uint32_t> byHostName_;
  std::unordered_map<FcbName, uint32_t, FcbHash> byFcbName_;
};

}  // namespace dos
