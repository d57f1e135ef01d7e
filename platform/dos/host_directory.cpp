#include "platform/dos/detail/host_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <unordered_map>

#include "platform/dos/detail/dos_stamp.h"
#include "platform/dos/detail/name_mapping.h"
#include "platform/dos/detail/pack_folders.h"
#include "platform/dos/dos.h"
#include "platform/dos/host_open.h"

namespace dos {
namespace {

// A folder changed less than this before it was read may change again within the same tick of
// the file system's clock without its stamp moving, so its mapping is not kept.
constexpr time_t kSettledSeconds = 2;
// Mappings kept at most; the oldest in use goes first.
constexpr size_t kMappedFolders = 64;

std::unordered_map<std::string, NameTable> nameTables;  // by host path

// What changes whenever an entry of the folder is added, removed or renamed.
struct FolderStamp {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{}, changed{};
  bool operator==(const FolderStamp& other) const {
    auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
    return device == other.device && inode == other.inode && same(modified, other.modified) &&
           same(changed, other.changed);
  }
};

struct MappedFolder {
  FolderStamp stamp;
  std::shared_ptr<const FolderIndex> listing;
  uint64_t lastUse = 0;
};
std::unordered_map<std::string, MappedFolder> mappedFolders;  // by host path
uint64_t useCount = 0;

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

std::optional<DirEntry> Describe(const struct stat& info, std::string hostName) {
  bool directory = S_ISDIR(info.st_mode);
  if (!directory && !S_ISREG(info.st_mode)) return std::nullopt;
  DirEntry entry;
  entry.pack = !directory && IsPackName(hostName);
  if (directory || entry.pack) {
    entry.attribute = kDirectory;
  } else {
    entry.attribute = kArchive;
    if (!(info.st_mode & S_IWUSR)) entry.attribute |= kReadOnly;
    entry.size = uint32_t(std::min<uint64_t>(uint64_t(info.st_size), UINT32_MAX));
  }
  if (!hostName.empty() && hostName[0] == '.') entry.attribute |= kHidden;
  DosStamp stamp = ToDosStamp(info.st_mtime);
  entry.time = stamp.time;
  entry.date = stamp.date;
  entry.hostName = std::move(hostName);
  return entry;
}

FolderStamp StampOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_mtim, info.st_ctim};
}

// An entry added, removed or renamed moves the modification time to the present, so an old one is
// safe to compare with (a folder whose time was set back, as archivers do, is one too).
bool Settled(const FolderStamp& stamp) { return std::time(nullptr) - stamp.modified.tv_sec >= kSettledSeconds; }

// Reads an open folder; its entries are examined relative to it, so no path grows too long.
std::optional<Listing> Read(HostFd folder, const std::string& hostPath) {
  std::unique_ptr<DIR, DirCloser> dir(fdopendir(folder.fd()));
  if (!dir) return std::nullopt;
  folder.Release();
  Listing entries;
  while (dirent* item = readdir(dir.get())) {
    std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    struct stat info;
    if (fstatat(dirfd(dir.get()), item->d_name, &info, 0) != 0) continue;
    if (auto entry = Describe(info, name)) entries.push_back(std::move(*entry));
  }
  std::vector<std::string> hostNames;
  hostNames.reserve(entries.size());
  for (const DirEntry& entry : entries) hostNames.push_back(entry.hostName);
  std::vector<std::string> dosNames = AssignDosNames(hostNames, nameTables[hostPath]);
  for (size_t i = 0; i < entries.size(); ++i) entries[i].dosName = std::move(dosNames[i]);
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.dosName < b.dosName; });
  return entries;
}

// The index is made (by `index`) only for a folder that is kept.
template <typename MakeIndex>
void Keep(const std::string& hostPath, const FolderStamp& stamp, MakeIndex index) {
  if (!Settled(stamp)) {
    mappedFolders.erase(hostPath);
    return;
  }
  if (mappedFolders.size() >= kMappedFolders && !mappedFolders.count(hostPath)) {
    auto oldest = std::min_element(mappedFolders.begin(), mappedFolders.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    mappedFolders.erase(oldest);
  }
  mappedFolders[hostPath] = {stamp, index(), ++useCount};
}

// The folder opened for reading, with its stamp taken before the read: a change made while it is
// read leaves the stamp behind, and the next look reads the folder again.
HostFd OpenFolder(const std::string& hostPath, FolderStamp& stamp) {
  HostFd folder(OpenHostPath(hostPath, O_RDONLY | O_DIRECTORY));
  struct stat info;
  if (folder.IsOpen() && fstat(folder.fd(), &info) != 0) folder.Reset();
  if (folder.IsOpen()) stamp = StampOf(info);
  return folder;
}

}  // namespace

std::optional<Listing> ListHostDirectory(const std::string& hostPath) {
  FolderStamp stamp;
  HostFd folder = OpenFolder(hostPath, stamp);
  if (!folder.IsOpen()) return std::nullopt;
  auto listing = Read(std::move(folder), hostPath);
  if (listing) Keep(hostPath, stamp, [&] { return std::make_shared<const FolderIndex>(*listing); });
  return listing;
}

std::shared_ptr<const FolderIndex> MappedHostDirectory(const std::string& hostPath) {
  FolderStamp stamp;
  HostFd folder = OpenFolder(hostPath, stamp);
  if (!folder.IsOpen()) return nullptr;
  auto known = mappedFolders.find(hostPath);
  if (known != mappedFolders.end() && known->second.stamp == stamp) {
    known->second.lastUse = ++useCount;
    return known->second.listing;
  }
  auto listing = Read(std::move(folder), hostPath);
  if (!listing) return nullptr;
  auto shared = std::make_shared<const FolderIndex>(std::move(*listing));
  Keep(hostPath, stamp, [&] { return shared; });
  return shared;
}

void ForgetDosNames() {
  nameTables.clear();
  mappedFolders.clear();
}

std::optional<DirEntry> DescribeHostDirectory(const std::string& hostPath, const std::string& dosName) {
  HostFd folder(OpenHostPath(hostPath, O_PATH | O_DIRECTORY));
  struct stat info;
  std::optional<DirEntry> entry;
  if (folder.IsOpen() && fstat(folder.fd(), &info) == 0) {
    entry = Describe(info, "");
  } else if (errno != ENOENT && errno != ENOTDIR) {
    DosStamp earliest = ToDosStamp(0);
    entry = DirEntry{"", "", kDirectory, earliest.time, earliest.date, 0};
  }
  if (entry) entry->dosName = dosName;
  return entry;
}

}  // namespace dos
