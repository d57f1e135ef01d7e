#include "platform/dos/drive_folders.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "platform/dos/detail/dos_stamp.h"
#include "platform/dos/dos.h"

namespace dos {
namespace {

// Packs kept open at most (host packs and packs inside them); the one used longest ago goes first.
constexpr size_t kKeptPacks = 8;

// What changes whenever a host file is written or replaced.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{}, changed{};
  bool operator==(const FileStamp& other) const {
    auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
    return device == other.device && inode == other.inode && size == other.size &&
           same(modified, other.modified) && same(changed, other.changed);
  }
};

// A host pack is kept by its host path, a pack inside it by that path, a NUL (which no path
// holds) and the member's index (and so on down), so a changed host pack drops what lies inside it too.
struct KeptPack {
  std::string key;
  FileStamp stamp;
  std::shared_ptr<const Pack> pack;
  uint64_t lastUse = 0;
};
std::vector<KeptPack> kept;
uint64_t useCount = 0;

KeptPack* FindKept(const std::string& key) {
  for (KeptPack& pack : kept)
    if (pack.key == key) return &pack;
  return nullptr;
}

std::shared_ptr<const Pack> Keep(std::string key, const FileStamp& stamp, std::shared_ptr<const Pack> pack) {
  if (kept.size() >= kKeptPacks) {
    auto oldest = std::min_element(kept.begin(), kept.end(),
                                   [](const KeptPack& a, const KeptPack& b) { return a.lastUse < b.lastUse; });
    kept.erase(oldest);
  }
  kept.push_back({std::move(key), stamp, pack, ++useCount});
  return pack;
}

DirEntry FolderSelf(time_t modified) {
  DirEntry self;
  self.attribute = kDirectory;
  DosStamp stamp = ToDosStamp(modified);
  self.time = stamp.time;
  self.date = stamp.date;
  return self;
}

// The pack a host file holds; null when there is no such regular file.
std::shared_ptr<const Pack> HostPack(const std::string& hostPath) {
  HostFd file(OpenHostPath(hostPath, O_RDONLY | O_NONBLOCK));
  struct stat info;
  if (!file.IsOpen() || fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
  FileStamp stamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
  if (KeptPack* known = FindKept(hostPath); known && known->stamp == stamp) {
    known->lastUse = ++useCount;
    return known->pack;
  }
  std::erase_if(kept, [&](const KeptPack& pack) {
    return pack.key.compare(0, hostPath.size(), hostPath) == 0 &&
           (pack.key.size() == hostPath.size() || pack.key[hostPath.size()] == '\0');
  });
  return Keep(hostPath, stamp, Pack::FromFile(std::move(file), FolderSelf(info.st_mtime)));
}

// A pack inside a pack, read into memory; one too large or damaged to read is an empty folder.
std::shared_ptr<const Pack> InnerPack(const std::string& key, const Pack& outer, const DirEntry& member) {
  if (KeptPack* known = FindKept(key)) {
    known->lastUse = ++useCount;
    return known->pack;
  }
  DirEntry self = FolderSelf(0);
  self.time = member.time;
  self.date = member.date;
  auto bytes = outer.ReadWhole(member).value_or(std::vector<uint8_t>());
  return Keep(key, {}, Pack::FromBytes(std::move(bytes), self));
}

// Where a location leads: a host folder (no pack on the way), or a folder inside a pack.
struct Place {
  std::string hostPath;
  std::shared_ptr<const Pack> pack;
  const PackFolder* folder = nullptr;
};

// Nothing when a pack or a folder inside one on the way is gone.
std::optional<Place> Resolve(const Location& location) {
  auto first = std::find_if(location.begin(), location.end(), [](const PathStep& step) { return step.pack; });
  if (first == location.end()) return Place{HostPathOf(location), nullptr, nullptr};
  std::string key = HostPathOf(Location(location.begin(), first + 1));
  std::shared_ptr<const Pack> pack = HostPack(key);
  if (!pack) return std::nullopt;
  const PackFolder* folder = &pack->Top();
  for (auto step = first + 1; step != location.end(); ++step) {
    const DirEntry* entry = folder->entries.FindHostName(step->hostName);
    if (!entry || !(entry->attribute & kDirectory)) return std::nullopt;
    if (entry->pack) {
      key += '\0';
      key += std::to_string(entry->member);
      pack = InnerPack(key, *pack, *entry);
      folder = &pack->Top();
    } else {
      folder = pack->Subfolder(*entry);
      if (!folder) return std::nullopt;
    }
  }
  return Place{"", pack, folder};
}

}  // namespace

bool InsidePack(const Location& location) {
  return location.size() > 1 &&
         std::any_of(location.begin(), location.end() - 1, [](const PathStep& step) { return step.pack; });
}

std::optional<Listing> ListFolder(const Location& folder) {
  auto place = Resolve(folder);
  if (!place) return std::nullopt;
  if (!place->pack) return ListHostDirectory(place->hostPath);
  return place->folder->entries.Entries();
}

std::shared_ptr<const FolderIndex> MappedFolder(const Location& folder) {
  auto place = Resolve(folder);
  if (!place) return nullptr;
  if (!place->pack) return MappedHostDirectory(place->hostPath);
  return std::shared_ptr<const FolderIndex>(place->pack, &place->folder->entries);
}

std::optional<DirEntry> DescribeFolder(const Location& folder, const std::string& dosName) {
  auto place = Resolve(folder);
  if (!place) return std::nullopt;
  if (!place->pack) return DescribeHostDirectory(place->hostPath, dosName);
  DirEntry self = place->folder->self;
  self.dosName = dosName;
  return self;
}

std::unique_ptr<MemberReader> OpenPackMember(const Location& file) {
  if (file.empty()) return nullptr;
  auto place = Resolve(Location(file.begin(), file.end() - 1));
  if (!place || !place->pack) return nullptr;
  const DirEntry* entry = place->folder->entries.FindHostName(file.back().hostName);
  if (!entry || (entry->attribute & kDirectory) || entry->member < 0) return nullptr;
  return MemberReader::Open(place->pack, *entry);
}

void ForgetPacks() {
  kept.clear();
  useCount = 0;
}

}  // namespace dos
