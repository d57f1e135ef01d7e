/*
 * Recognises ZIP names by their ending and builds two hash indexes over one folder listing. The
 * constructor takes the listing over and maps host names and FCB-form names to positions in it.
 * The lookups turn a position back into a pointer into that listing, so a result is good only
 * while the index lives.
 */
#include "platform/dos/folder_entries.h"

#include <algorithm>

namespace dos {
namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

bool IsPackName(std::string_view name) {
  constexpr std::string_view kExtension = ".zip";
  // The name must be longer than the extension: "a.zip" passes, a bare ".zip" does not.
  if (name.size() <= kExtension.size()) return false;
  std::string_view tail = name.substr(name.size() - kExtension.size());
  return std::equal(tail.begin(), tail.end(), kExtension.begin(), [](char a, char b) { return Lower(a) == b; });
}

FolderIndex::FolderIndex(Listing entries) : entries_(std::move(entries)) {
  byHostName_.reserve(entries_.size());
  byFcbName_.reserve(entries_.size());
  // The first of twins wins, as a search from the start would find it.
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    // emplace leaves a key that is already there alone, which keeps the lowest position.
    byHostName_.emplace(entries_[i].hostName, i);
    byFcbName_.emplace(ToFcbName(entries_[i].dosName), i);
  }
}

const DirEntry* FolderIndex::FindHostName(std::string_view hostName) const {
  auto found = byHostName_.find(hostName);
  return found == byHostName_.end() ? nullptr : &entries_[found->second];
}

const DirEntry* FolderIndex::FindByName(std::string_view name) const {
  if (name.empty() || HasWildcards(name)) return nullptr;
  auto found = byFcbName_.find(ToFcbName(name));
  return found == byFcbName_.end() ? nullptr : &entries_[found->second];
}

size_t FolderIndex::FcbHash::operator()(const FcbName& name) const {
  return std::hash<std::string_view>()(std::string_view(name.data(), name.size()));
}

}  // namespace dos
