/*
 * Gives each host name of a folder a unique DOS name. AssignDosNames goes through the names in
 * sorted order: those already in the table and free valid 8.3 names are settled first, then the
 * rest are cut to a stem and numbered until the result is free. The NameTable carries given and
 * taken names from call to call, so a host name keeps its DOS name as long as the table lives.
 */
#include "platform/dos/detail/name_mapping.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace dos {
namespace {

constexpr std::string_view kAllowedPunctuation = "!#$%&'()-@^_`{}~";

bool IsAllowed(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         kAllowedPunctuation.find(c) != std::string_view::npos;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool IsValidField(std::string_view field, size_t maxLength) {
  return !field.empty() && field.size() <= maxLength && std::all_of(field.begin(), field.end(), IsAllowed);
}

// The upper-cased name when the host name is a valid 8.3 name as it stands, else "".
std::string ValidShortName(std::string_view host) {
  size_t dot = host.find('.');
  std::string_view base = host.substr(0, dot);
  if (!IsValidField(base, 8)) return "";
  // A second dot falls into this field and fails it, so "a.b.c" is not valid; neither is a name
  // ending in a dot, whose extension is empty.
  if (dot != std::string_view::npos && !IsValidField(host.substr(dot + 1), 3)) return "";
  std::string upper(host);
  std::transform(upper.begin(), upper.end(), upper.begin(), Upper);
  return upper;
}

// What is left of a name field once DOS's rules are applied: blanks and dots go, a character
// DOS does not allow becomes "_" (a multi-byte UTF-8 character only one).
std::string CleanField(std::string_view text) {
  std::string out;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    // Bytes 0x80 to 0xBF continue a UTF-8 character; with them dropped, only its lead byte turns
    // into "_".
    if (c == ' ' || c == '.' || (byte >= 0x80 && byte < 0xC0)) continue;
    out += IsAllowed(c) ? Upper(c) : '_';
  }
  return out;
}

struct MangleStem {
  std::string base;
  std::string extension;
};

// Leading dots are skipped and the last dot after them starts the extension: ".my.long.text" gives
// MYLONG and TEX. A base with nothing left becomes "_", so it is never empty.
MangleStem StemOf(std::string_view host) {
  size_t first = host.find_first_not_of('.');
  std::string_view rest = first == std::string_view::npos ? std::string_view() : host.substr(first);
  size_t dot = rest.rfind('.');
  MangleStem stem;
  stem.base = CleanField(rest.substr(0, dot));
  if (dot != std::string_view::npos) stem.extension = CleanField(rest.substr(dot + 1)).substr(0, 3);
  if (stem.base.empty()) stem.base.assign(1, '_');
  return stem;
}

std::string Mangled(const MangleStem& stem, int number) {
  std::string tail = std::to_string(number);
  tail.insert(tail.begin(), '~');
  // The base gives way to the number so that both fit in 8: LONGFILE becomes LONGFI~1, and at
  // number 10 LONGF~10.
  std::string name = stem.base.substr(0, 8 - tail.size());
  name += tail;
  if (!stem.extension.empty()) {
    name += '.';
    name += stem.extension;
  }
  return name;
}

}  // namespace

std::vector<std::string> AssignDosNames(const std::vector<std::string>& hostNames, NameTable& table) {
  std::vector<size_t> order(hostNames.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return hostNames[a] < hostNames[b]; });

  std::vector<std::string> dosNames(hostNames.size());
  auto give = [&](size_t i, const std::string& name) {
    dosNames[i] = name;
    table.byHostName.emplace(hostNames[i], name);
  };
  // Numbering waits until the valid names are settled, so that a file really called LONGFI~1 is
  // not robbed of its name by a long one.
  std::vector<size_t> unnamed;
  for (size_t i : order) {
    auto known = table.byHostName.find(hostNames[i]);
    if (known != table.byHostName.end()) {
      dosNames[i] = known->second;
      continue;
    }
    std::string name = ValidShortName(hostNames[i]);
    // The insert fails for a case twin: with an empty table, "README" sorts before "readme" and
    // keeps README, and the other becomes README~1.
    if (!name.empty() && table.taken.insert(name).second) {
      give(i, name);
    } else {
      unnamed.push_back(i);
    }
  }
  // Counting on per short stem keeps a directory of many similar long names linear.
  std::unordered_map<std::string, int> lastNumber;
  for (size_t i : unnamed) {
    MangleStem stem = StemOf(hostNames[i]);
    // Six characters are what a one-digit number leaves of the base, so stems alike that far share
    // a counter. It starts from 0 in each call, and the loop steps over numbers taken earlier.
    int& number = lastNumber[stem.base.substr(0, 6) + "." + stem.extension];
    std::string name;
    do {
      name = Mangled(stem, ++number);
    } while (!table.taken.insert(name).second);
    give(i, name);
  }
  return dosNames;
}

}  // namespace dos
