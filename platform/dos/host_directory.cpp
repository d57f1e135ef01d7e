#include "platform/dos/host_directory.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <unordered_map>

#include "platform/dos/dos.h"
#include "platform/dos/name_mapping.h"

namespace dos {
namespace {

std::unordered_map<std::string, NameTable> nameTables;  // by host path

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

struct DosStamp {
  uint16_t time;
  uint16_t date;
};

// DOS stamps run from 1980 to 2107 in two-second steps; times outside are held at the ends.
DosStamp ToDosStamp(time_t when) {
  std::tm local{};
  if (!localtime_r(&when, &local) || local.tm_year < 80) return {0, (1 << 5) | 1};
  if (local.tm_year > 207) return {(23 << 11) | (59 << 5) | 29, (127 << 9) | (12 << 5) | 31};
  return {uint16_t((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2)),
          uint16_t(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday)};
}

std::optional<DirEntry> Describe(const std::string& path, std::string hostName) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  bool directory = S_ISDIR(info.st_mode);
  if (!directory && !S_ISREG(info.st_mode)) return std::nullopt;
  DirEntry entry;
  if (directory) {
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

std::string Join(const std::string& dir, const std::string& name) {
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

std::optional<std::vector<DirEntry>> ListHostDirectory(const std::string& hostPath) {
  std::unique_ptr<DIR, DirCloser> dir(opendir(hostPath.c_str()));
  if (!dir) return std::nullopt;
  std::vector<DirEntry> entries;
  while (dirent* item = readdir(dir.get())) {
    std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    if (auto entry = Describe(Join(hostPath, name), name)) entries.push_back(std::move(*entry));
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

void ForgetDosNames() { nameTables.clear(); }

std::optional<DirEntry> DescribeHostDirectory(const std::string& hostPath, const std::string& dosName) {
  auto entry = Describe(hostPath, "");
  if (!entry || !(entry->attribute & kDirectory)) return std::nullopt;
  entry->dosName = dosName;
  return entry;
}

}  // namespace dos
