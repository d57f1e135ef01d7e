/*
 * Holds the shape of four screens and converts a screen between its list of pieces and its stored,
 * LF-separated form. Each format is built on first use and lives until exit, so the pointers in
 * AllScreenFormats stay valid.
 */
#include "tools/artwork/screen_format.h"

#include "tools/artwork/region_rules.h"

namespace artwork {

const ScreenFormat& OpeningFormat() {
  static const ScreenFormat format{"screen_opening.ans", 3701, 30, true, 25, CheckOpeningRegions};
  return format;
}

const ScreenFormat& BrowserFormat() {
  static const ScreenFormat format{"screen_browser.ans", 3713, 30, true, 25, CheckBrowserRegions};
  return format;
}

const ScreenFormat& HelpFrameFormat() {
  static const ScreenFormat format{"help_frame.ans", 621, 6, false, 25, CheckHelpFrameRegions};
  return format;
}

const ScreenFormat& ClosingFormat() {
  static const ScreenFormat format{"closing_screen.ans", 611, 5, true, 24, CheckClosingRegions};
  return format;
}

const std::vector<const ScreenFormat*>& AllScreenFormats() {
  static const std::vector<const ScreenFormat*> formats = {&OpeningFormat(), &BrowserFormat(), &HelpFrameFormat(),
                                                           &ClosingFormat()};
  return formats;
}

std::string JoinLines(const std::vector<std::string>& pieces) {
  std::string stored;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) stored += '\n';
    stored += pieces[i];
  }
  return stored;
}

// Undoes JoinLines as long as no piece holds an LF itself. The result has at least one piece: ""
// gives one empty piece, and "a\nb\n" gives "a", "b" and "".
std::vector<std::string> SplitLines(const std::string& stored) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t end = stored.find('\n', start);
    // For the last piece end is npos, and substr cuts the oversized count at the end of the
    // string.
    pieces.push_back(stored.substr(start, end - start));
    if (end == std::string::npos) return pieces;
    start = end + 1;
  }
}

}  // namespace artwork
