#include "viewer/browser/built_in_screens.h"

#include "resources/viewer/embedded.h"

namespace {

// A screen is kept as its pieces, one a line; the pieces join seamlessly (each seam saves and
// restores the cursor).
std::string JoinPieces(const char* resourceName) {
  resources::Blob blob = resources::viewer::Find(resourceName);
  std::string joined;
  joined.reserve(blob.size);
  for (size_t i = 0; i < blob.size; ++i)
    if (blob.data[i] != '\n') joined += char(blob.data[i]);
  return joined;
}

}  // namespace

std::string BuiltInScreen(int16_t n) {
  if (n == 1) return JoinPieces("screen_opening.ans");
  if (n == 2) return JoinPieces("screen_browser.ans");
  return "";
}

std::string HelpFrameScreen() { return JoinPieces("help_frame.ans"); }
std::string ClosingScreen() { return JoinPieces("closing_screen.ans"); }
