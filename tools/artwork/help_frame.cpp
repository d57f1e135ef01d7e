#include "tools/artwork/palette.h"
#include "tools/artwork/screens.h"

namespace artwork {

// A sunken panel: dark along the top and left, white along the bottom and right, where the
// program puts the white corner block that the string cannot draw.
Canvas HelpFrame() {
  Canvas canvas;
  canvas.Fill(14, 1, kColumns - 1, kLowerHalf, Attr(kDarkGrey));
  canvas.Put(14, kColumns, kLowerHalf, Attr(kGrey));
  for (int row = 15; row <= 24; ++row) {
    canvas.Put(row, 1, kFullBlock, Attr(kDarkGrey));
    canvas.Put(row, kColumns, kFullBlock, Attr(kWhite));
  }
  canvas.Put(25, 1, kFullBlock, Attr(kGrey));
  canvas.Fill(25, 2, kColumns - 1, kLowerHalf, Attr(kWhite));
  canvas.Text(15, 3, "BrisenView 2.O", Attr(kWhite));
  canvas.Text(15, 18, "Help", Attr(kGrey));
  const std::string credit = "a Brisen production 1994";
  canvas.Text(15, kColumns - static_cast<int>(credit.size()), credit, Attr(kDarkGrey));
  canvas.Fill(16, 2, kColumns - 1, kMiddleDot, Attr(kDarkGrey));
  return canvas;
}

}  // namespace artwork
