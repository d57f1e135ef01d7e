#pragma once
// The folders of the DOS drive: host folders, and packs with the folders inside them (a pack
// inside a pack too), reached by a Location. Opened packs are kept while their host file is
// unchanged, a few at a time.
#include <memory>
#include <optional>
#include <string>

#include "platform/dos/detail/pack_archive.h"
#include "platform/dos/path_resolution.h"

namespace dos {

// Whether the location lies inside a pack (a pack itself lies in the folder that holds it).
bool InsidePack(const Location& location);

// The folder as it stands now (find first/next); nothing when it cannot be read.
std::optional<Listing> ListFolder(const Location& folder);
// The folder's names for finding an entry by name; null when it cannot be read.
std::shared_ptr<const FolderIndex> MappedFolder(const Location& folder);
// Find-data fields of the folder itself, named dosName ("." or ".."); nothing when it is gone.
std::optional<DirEntry> DescribeFolder(const Location& folder, const std::string& dosName);

// A member of a pack opened for reading: `file` ends at the member. Null when it cannot be read.
std::unique_ptr<MemberReader> OpenPackMember(const Location& file);

void ForgetPacks();

}  // namespace dos
