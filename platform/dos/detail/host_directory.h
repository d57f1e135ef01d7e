#pragma once
// A host directory as DOS sees it: its directories and regular files (symbolic links followed),
// each with its DOS name and find-data fields, in DOS name order. A ZIP file is a pack, which DOS
// shows as a directory. Anything else (FIFOs, sockets,
// devices, dangling links) and entries that cannot be examined do not exist for DOS.
#include <memory>
#include <optional>
#include <string>

#include "platform/dos/folder_entries.h"

namespace dos {

// The directory as it stands now, every entry examined afresh (find first/next); nothing when it
// cannot be read. The DOS names given stay for the run (see NameTable).
std::optional<Listing> ListHostDirectory(const std::string& hostPath);

// The directory's names for finding an entry by name (paths): read once and kept while the
// directory is unchanged, so a path through a folder of thousands of entries costs one look at
// the folder, not one at each entry. Sizes and stamps in it may be old. Null when it cannot be read.
std::shared_ptr<const FolderIndex> MappedHostDirectory(const std::string& hostPath);

void ForgetDosNames();

// Find-data fields of a host directory itself (for "." and ".."); nothing when it is gone. One that
// is there but cannot be examined is a plain directory with the earliest DOS stamp.
std::optional<DirEntry> DescribeHostDirectory(const std::string& hostPath, const std::string& dosName);

}  // namespace dos
