/*
 * Turns a pack's flat list of members into numbered folders with DOS names. Builder takes the
 * members in the pack's order: SplitMemberName cuts each name into parts, and Add walks them down
 * the drafts, making the folders that are missing. A folder's number is its place in drafts_, with
 * 0 the top, and its entry in the parent carries that number in `member`. Finish then names and
 * sorts each folder's entries, keeping the folders in number order.
 */
#include "platform/dos/detail/pack_folders.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "platform/dos/detail/dos_stamp.h"
#include "platform/dos/detail/name_mapping.h"
#include "platform/dos/dos.h"

namespace dos {
namespace {

// The names of a member's path, with whether it names a folder; nothing when it is left out.
struct MemberPath {
  std::vector<std::string_view> names;
  bool folder = false;
  size_t FolderNames() const { return folder ? names.size() : names.size() - 1; }
};

// "C:\ART/./LOGO.ANS" gives the names ART and LOGO.ANS and is no folder, so FolderNames is 1;
// "ART/" gives one name, which is a folder.
std::optional<MemberPath> SplitMemberName(std::string_view name) {
  if (name.size() > kMemberNameLimit) return std::nullopt;
  if (name.size() >= 2 && name[1] == ':' && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    name.remove_prefix(2);
  MemberPath path;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") path.names.push_back(part);
    start = end + 1;
  }
  // Must come before the lines below: back() needs a character, and FolderNames would wrap on an
  // empty list.
  if (path.names.empty()) return std::nullopt;
  path.folder = name.back() == '/' || name.back() == '\\';
  if (path.FolderNames() > kMemberDepthLimit) return std::nullopt;
  return path;
}

void Stamp(DirEntry& entry, time_t modified) {
  DosStamp stamp = ToDosStamp(modified);
  entry.time = stamp.time;
  entry.date = stamp.date;
}

// A folder while the members are taken in: its entries in the pack's order, found by their names
// (views of the member names, which outlive the building).
struct FolderDraft {
  DirEntry self;
  Listing entries;
  // Positions in `entries`, which stay right as it grows but not once it is sorted. Names compare
  // exactly, so "a.txt" and "A.TXT" are two entries.
  std::unordered_map<std::string_view, uint32_t> byName;
};

class Builder {
 public:
  explicit Builder(const DirEntry& self) { drafts_.push_back({self, {}, {}}); }

  void Add(const PackMember& member) {
    auto path = SplitMemberName(member.name);
    if (!path) return;
    // Down the folders there already; those below, and a file, are new entries.
    uint32_t folder = 0;
    size_t known = 0;
    for (; known < path->FolderNames(); ++known) {
      const DirEntry* entry = Find(folder, path->names[known]);
      if (!entry) break;
      // A file cannot be gone through, nor can a pack, whose content is not part of this one; the
      // member is dropped.
      if (!(entry->attribute & kDirectory) || entry->pack) return;
      folder = uint32_t(entry->member);
    }
    // Only a file needs this check. A folder entry whose folders all exist adds nothing below, and
    // the folder keeps the stamp of the member that first made it.
    if (!path->folder && known == path->FolderNames() && Find(folder, path->names.back())) return;
    // For "A/B/C.TXT" with A known: 2 - 1 folders and the file, so 2 entries. Counting before
    // adding means a member over the limit leaves no half-made path.
    size_t added = path->FolderNames() - known + (path->folder ? 0 : 1);
    if (entryCount_ + added > kPackEntryLimit) return;
    for (size_t i = known; i < path->FolderNames(); ++i) folder = AddFolder(folder, path->names[i], member);
    if (!path->folder) AddFile(folder, path->names.back(), member);
  }

  PackFolders Finish() {
    PackFolders folders;
    folders.reserve(drafts_.size());
    for (FolderDraft& draft : drafts_) {
      draft.byName = {};  // its names go as the index takes the entries
      NameEntries(draft.entries);
      folders.push_back({std::move(draft.self), FolderIndex(std::move(draft.entries))});
    }
    return folders;
  }

 private:
  // The pointer holds only until the next Append to that folder, which may move its entries.
  const DirEntry* Find(uint32_t folder, std::string_view name) const {
    auto found = drafts_[folder].byName.find(name);
    return found == drafts_[folder].byName.end() ? nullptr : &drafts_[folder].entries[found->second];
  }

  void Append(uint32_t folder, std::string_view name, DirEntry entry) {
    FolderDraft& draft = drafts_[folder];
    // The key must view the member's own name, not entry.hostName, whose characters can move with
    // the entry.
    draft.byName.emplace(name, uint32_t(draft.entries.size()));
    draft.entries.push_back(std::move(entry));
    ++entryCount_;
  }

  // The new subfolder's number.
  uint32_t AddFolder(uint32_t folder, std::string_view name, const PackMember& member) {
    auto number = uint32_t(drafts_.size());
    DirEntry self;
    self.attribute = kDirectory;  // "." is never hidden
    Stamp(self, member.modified);
    // Added before Append takes its reference to the parent's draft, since growing drafts_ may
    // move them all.
    drafts_.push_back({self, {}, {}});
    DirEntry entry = self;
    entry.hostName = name;
    if (name[0] == '.') entry.attribute |= kHidden;
    entry.member = number;
    Append(folder, name, std::move(entry));
    return number;
  }

  void AddFile(uint32_t folder, std::string_view name, const PackMember& member) {
    DirEntry entry;
    entry.hostName = name;
    // For a file this is the member's index in the archive, not a folder number.
    entry.member = member.index;
    entry.pack = IsPackName(name);
    if (entry.pack) {
      entry.attribute = kDirectory;
    } else {
      entry.attribute = kArchive | kReadOnly;
      // Listed at the size it can be read to: a member claiming 20971520 bytes shows 16777216. The
      // limit also makes the value fit 32 bits.
      entry.size = uint32_t(std::min(member.size, kMemberByteLimit));
    }
    if (name[0] == '.') entry.attribute |= kHidden;
    Stamp(entry, member.modified);
    Append(folder, name, std::move(entry));
  }

  static void NameEntries(Listing& entries) {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const DirEntry& entry : entries) names.push_back(entry.hostName);
    NameTable table;
    // The DOS names come back by position, so they are handed out before the sort changes the
    // order.
    std::vector<std::string> dosNames = AssignDosNames(names, table);
    for (size_t i = 0; i < entries.size(); ++i) entries[i].dosName = std::move(dosNames[i]);
    std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) { return a.dosName < b.dosName; });
  }

  std::vector<FolderDraft> drafts_;
  size_t entryCount_ = 0;
};

}  // namespace

PackFolders BuildPackFolders(const std::vector<PackMember>& members, const DirEntry& self) {
  Builder builder(self);
  for (const PackMember& member : members) builder.Add(member);
  return builder.Finish();
}

}  // namespace dos
