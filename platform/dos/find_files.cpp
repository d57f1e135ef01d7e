#include "platform/dos/detail/find_files.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/dos/detail/fcb_name.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_folders.h"
#include "platform/dos/path_resolution.h"

namespace dos {
namespace {

// The reserved bytes as we lay them out, close to DOS's own: drive, search template and
// attribute, then where the search stands.
#pragma pack(push, 1)
struct SearchRecord {
  uint8_t drive;          // 1 = A:
  char pattern[11];
  uint8_t attributes;
  uint32_t nextIndex;
  uint16_t slot;
  uint16_t generation;
};
#pragma pack(pop)
static_assert(sizeof(SearchRecord) <= sizeof(FindData::reserved));

struct Search {
  std::vector<DirEntry> matches;
  uint16_t generation = 0;
};

// A program that abandons searches midway cannot tie up more than this many listings.
constexpr size_t kSearchSlots = 8;

std::array<Search, kSearchSlots> searches;
uint16_t nextSlot = 0;
FindData defaultDta{};
FindData* dta = &defaultDta;

// Normal files always match; hidden, system and directory entries only when asked for.
bool AttributesMatch(uint8_t entry, uint16_t wanted) {
  return (entry & (kHidden | kSystem | kDirectory) & ~wanted) == 0;
}

std::vector<DirEntry> Matches(const Location& directory, const FcbName& pattern, uint16_t attributes,
                              const std::vector<DirEntry>& listing) {
  std::vector<DirEntry> matches;
  // A search for the volume label alone: the drive has none.
  if (attributes == kVolumeLabel) return matches;
  auto keep = [&](const DirEntry& entry) {
    if (AttributesMatch(entry.attribute, attributes) && FcbMatches(pattern, ToFcbName(entry.dosName))) {
      matches.push_back(entry);
    }
  };
  if (!directory.empty()) {
    Location parent(directory.begin(), directory.end() - 1);
    if (auto self = DescribeFolder(directory, ".")) keep(*self);
    if (auto up = DescribeFolder(parent, "..")) keep(*up);
  }
  for (const DirEntry& entry : listing) keep(entry);
  return matches;
}

void Fill(FindData& data, const DirEntry& entry) {
  data.attribute = entry.attribute;
  data.time = entry.time;
  data.date = entry.date;
  data.size = entry.size;
  std::memset(data.name, 0, sizeof data.name);
  std::memcpy(data.name, entry.dosName.data(), std::min(entry.dosName.size(), sizeof data.name - 1));
}

SearchRecord ReadRecord(const FindData& data) {
  SearchRecord record;
  std::memcpy(&record, data.reserved, sizeof record);
  return record;
}

void WriteRecord(FindData& data, const SearchRecord& record) {
  std::memcpy(data.reserved, &record, sizeof record);
}

// Hands out the next match of the search that the record names and frees the slot at the end.
uint16_t Continue(SearchRecord record) {
  if (record.slot >= kSearchSlots) return kNoMoreFiles;
  Search& search = searches[record.slot];
  if (search.generation != record.generation || record.nextIndex >= search.matches.size()) {
    return kNoMoreFiles;
  }
  Fill(*dta, search.matches[record.nextIndex]);
  ++record.nextIndex;
  WriteRecord(*dta, record);
  if (record.nextIndex == search.matches.size()) search.matches = {};
  return 0;
}

}  // namespace

void SetDta(FindData* area) { dta = area ? area : &defaultDta; }

uint16_t FindFirst(const char* mask, uint16_t attributes) {
  ParentAndName parts;
  if (ResolveParent(mask ? mask : "", &parts) != 0) return kPathNotFound;
  // A directory that cannot be read (or has vanished) looks empty, so that ".." still leads out.
  auto listing = ListFolder(parts.directory).value_or(std::vector<DirEntry>());
  FcbName pattern = ToFcbName(parts.name);
  std::vector<DirEntry> matches = Matches(parts.directory, pattern, attributes, listing);
  if (matches.empty()) return HasWildcards(parts.name) ? kNoMoreFiles : kFileNotFound;

  uint16_t slot = nextSlot;
  nextSlot = uint16_t((nextSlot + 1) % kSearchSlots);
  Search& search = searches[slot];
  search.matches = std::move(matches);
  ++search.generation;

  SearchRecord record{};
  record.drive = 3;
  std::memcpy(record.pattern, pattern.data(), pattern.size());
  record.attributes = uint8_t(attributes);
  record.slot = slot;
  record.generation = search.generation;
  return Continue(record);
}

uint16_t FindNext() { return Continue(ReadRecord(*dta)); }

void ResetSearches() {
  for (Search& search : searches) search.matches = {};
  nextSlot = 0;
  defaultDta = {};
  dta = &defaultDta;
}

}  // namespace dos
