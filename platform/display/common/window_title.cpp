/*
 * Builds a title from optional parts. Each part is made as an empty string when its fact is
 * absent, and Joined drops empty parts, so no separator is left dangling. SauceCredit nests three
 * such joins, and WindowTitle puts its result between the entry name and the count of files.
 */
#include "platform/display/common/window_title.h"

#include <vector>

#include "platform/display/common/cp437.h"
#include "platform/display/common/quoted_text.h"

namespace display {
namespace {

constexpr const char* kSeparator = " \u2014 ";

// 10000 as "10,000".
std::string WithThousands(int number) {
  std::string digits = std::to_string(number);
  // Works from the right, so that an insertion leaves the positions still to come unmoved:
  // 1234567, 1234,567, 1,234,567.
  for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), ",");
  return digits;
}

std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

}  // namespace

std::string SauceCredit(const sauce::Record& record) {
  std::string title = record.title.empty() ? "" : "\u201C" + cp437::TextToUtf8(record.title) + "\u201D";
  std::string credits = Joined({cp437::TextToUtf8(record.author), cp437::TextToUtf8(record.group)}, " / ");
  // "by" appears when either author or group is known, and stands alone at the front when there is
  // no title.
  std::string credit = Joined({title, credits.empty() ? "" : "by " + credits}, " ");
  std::string year = record.Year() > 0 ? std::to_string(record.Year()) : "";
  return Joined({credit, year}, ", ");
}

std::string WindowTitle(const std::string& programName, const host::TitleFacts& facts) {
  std::string entry = Printable(facts.entryName);
  if (facts.folder && !entry.empty() && entry != "." && entry != "..") entry += '/';
  std::string cut = facts.listed < facts.total
                        ? "first " + WithThousands(facts.listed) + " of " + WithThousands(facts.total) + " files"
                        : "";
  return Joined({entry, facts.sauce ? SauceCredit(*facts.sauce) : "", cut, programName}, kSeparator);
}

}  // namespace display
