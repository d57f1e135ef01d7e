#pragma once
// Turns a canvas into the compact ANSI string of a built-in screen, cut into its pieces.
#include <string>
#include <vector>

#include "tools/artwork/canvas.h"
#include "tools/artwork/screen_format.h"

namespace artwork {

struct EncodedScreen {
  std::vector<std::string> pieces;
  std::string error;  // set when the canvas cannot be stored in the format
};

// Chooses the cheapest colour changes and cursor moves, pads with blanks over untouched cells up
// to the exact size and cuts the string into the format's pieces with the cursor seams.
EncodedScreen EncodeScreen(const Canvas& canvas, const ScreenFormat& format);

}  // namespace artwork
