/*
 * Turns a flat list of member names into folders whose entries have DOS names. A builder splits
 * each name into parts, makes the folders on the way that do not exist yet, and appends the member
 * to the last one unless the name marks a folder. DOS names and sorting come last, because until
 * then the builder finds entries by their place in the lists.
 */
#include "platform/dos/pack_folders.h"

#include <algorithm>
#include <optional>

#include "platform/dos/dos.h"
#include "platform/dos/dos_stamp.h"
#include "platform/dos/name_mapping.h"

namespace dos {
namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The names of a member's path, with whether it names a folder; nothing when it is left out.
struct MemberPath {
  std::vector<std::string> names;
  bool folder = false;
};

// "C:\GAMES\A.TXT" gives the names "GAMES" and "A.TXT"; "data//" gives "data" alone, marked as a
// folder.
std::optional<MemberPath> SplitMemberName(std::string_view name) {
  if (name.size() >= 2 && name[1] == ':' && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    name.remove_prefix(2);
  MemberPath path;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") path.names.emplace_back(part);
    start = end + 1;
  }
  if (path.names.empty()) return std::nullopt;
  // At least one name was found, so the text is not empty and has a last character.
  path.folder = name.back() == '/' || name.back() == '\\';
  return path;
}

void Stamp(DirEntry& entry, time_t modified) {
  DosStamp stamp = ToDosStamp(modified);
  entry.time = stamp.time;
  entry.date = stamp.date;
}

class Builder {
 public:
  // The top folder is made here, so it exists even for a pack without members.
  explicit Builder(const DirEntry& self) { folders_[""].self = self; }

  void Add(const PackMember& member) {
    auto path = SplitMemberName(member.name);
    if (!path) return;
    std::string folder;
    // For "a/b/c.txt" the loop enters "a" and then "a/b", and the last name is left for the file.
    // A folder entry has all its names entered.
    size_t folderNames = path->folder ? path->names.size() : path->names.size() - 1;
    for (size_t i = 0; i < folderNames; ++i) {
      auto inner = EnterFolder(folder, path->names[i], member);
      if (!inner) return;
      folder = std::move(*inner);
    }
    if (!path->folder) AddFile(folder, path->names.back(), member);
  }

  PackFolders Finish() {
    for (auto& [path, folder] : folders_) NameEntries(folder.entries);
    // The folders are moved out, so the builder is spent after this call.
    return std::move(folders_);
  }

 private:
  // The pointer leads into the folder's entry list, so it holds only until the next append there.
  DirEntry* Find(const std::string& folder, const std::string& name) {
    auto found = indexes_[folder].find(name);
    return found == indexes_[folder].end() ? nullptr : &folders_[folder].entries[found->second];
  }

  void Append(const std::string& folder, DirEntry entry) {
    // The size before the push is the place the new entry will get.
    indexes_[folder][entry.hostName] = folders_[folder].entries.size();
    folders_[folder].entries.push_back(std::move(entry));
  }

  // The inner path of the subfolder, made when it is new; nothing when a file holds the name.
  std::optional<std::string> EnterFolder(const std::string& folder, const std::string& name, const PackMember& member) {
    if (const DirEntry* known = Find(folder, name)) {
      // A pack has the directory attribute too, but is stored as a file. After a member "x.zip",
      // one called "x.zip/a.txt" is therefore left out.
      if (!(known->attribute & kDirectory) || known->pack) return std::nullopt;
      return InnerPathOf(folder, name);
    }
    DirEntry entry;
    entry.hostName = name;
    entry.attribute = uint8_t(kDirectory | (name[0] == '.' ? kHidden : 0));
    // A folder takes the stamp of the member that first brought it in; a later entry for the
    // folder itself does not change it.
    Stamp(entry, member.modified);
    std::string inner = InnerPathOf(folder, name);
    folders_[inner].self = entry;
    folders_[inner].self.attribute = kDirectory;  // "." is never hidden
    Append(folder, std::move(entry));
    return inner;
  }

  void AddFile(const std::string& folder, const std::string& name, const PackMember& member) {
    if (Find(folder, name)) return;
    DirEntry entry;
    entry.hostName = name;
    entry.member = member.index;
    entry.pack = IsPackName(name);
    if (entry.pack) {
      entry.attribute = kDirectory;
    } else {
      entry.attribute = kArchive | kReadOnly;
      // The listed size is capped like the reader's, so the two agree for an oversized member.
      entry.size = uint32_t(std::min(member.size, kMemberByteLimit));
    }
    if (name[0] == '.') entry.attribute |= kHidden;
    Stamp(entry, member.modified);
    Append(folder, std::move(entry));
  }

  static void NameEntries(Listing& entries) {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const DirEntry& entry : entries) names.push_back(entry.hostName);
    // A fresh table for each folder lets the same DOS name appear in different folders.
    NameTable table;
    std::vector<std::string> dosNames = AssignDosNames(names, table);
    for (size_t i = 0; i < entries.size(); ++i) entries[i].dosName = std::move(dosNames[i]);
    // Sorting moves entries away from the places the indexes recorded, so nothing may be looked up
    // or added after it.
    std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) { return a.dosName < b.dosName; });
  }

  PackFolders folders_;
  std::unordered_map<std::string, std::unordered_map<std::string, size_t>> indexes_;
};

}  // namespace

bool IsPackName(std::string_view name) {
  constexpr std::string_view kExtension = ".zip";
  // A name that is only ".zip" has nothing before the extension and is no pack.
  if (name.size() <= kExtension.size()) return false;
  std::string_view tail = name.substr(name.size() - kExtension.size());
  return std::equal(tail.begin(), tail.end(), kExtension.begin(), [](char a, char b) { return Lower(a) == b; });
}

std::string InnerPathOf(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

PackFolders BuildPackFolders(const std::vector<PackMember>& members, const DirEntry& self) {
  Builder builder(self);
  // The order of the members matters, since the first to claim a name in a folder keeps it.
  for (const PackMember& member : members) builder.Add(member);
  return builder.Finish();
}

}  // namespace dos
