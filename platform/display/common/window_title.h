#pragma once
// The title a window or a terminal shows for a program: what it shows, as the user knows it, then
// the program's name ("activity-report.ans — “Dawn” by Ink / Brisen, 1996 — brisenview").
#include <string>

#include "platform/pc/host.h"

namespace display {

std::string WindowTitle(const std::string& programName, const host::TitleFacts& facts);

// What a SAUCE record says of a piece, as UTF-8: "“Dawn” by Ink / Brisen, 1996" (the parts it
// has); "" when it says none of it.
std::string SauceCredit(const sauce::Record& record);

}  // namespace display
