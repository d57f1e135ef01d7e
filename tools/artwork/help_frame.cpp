#include "tools/artwork/screens.h"

namespace artwork {

namespace {

constexpr int kGrey = 7, kDarkGrey = 8, kWhite = 15;
constexpr uint8_t kFullBlock = 219, kLowerHalf = 220, kDottedRule = 250;

// The border brightens towards the right, where the program puts the white corner cell.
int BorderShade(int col) { return col < 20 ? kDarkGrey : col < 60 ? kGrey : kWhite; }

}  // namespace

Canvas HelpFrame() {
  Canvas canvas;
  for (int col = 1; col <= kColumns; ++col) canvas.Put(14, col, kLowerHalf, Attr(BorderShade(col)));
  for (int row = 15; row <= 24; ++row) {
    canvas.Put(row, 1, kFullBlock, Attr(BorderShade(1)));
    canvas.Put(row, kColumns, kFullBlock, Attr(BorderShade(kColumns)));
  }
  canvas.Put(25, 1, kFullBlock, Attr(BorderShade(1)));
  for (int col = 2; col < kColumns; ++col) canvas.Put(25, col, kLowerHalf, Attr(BorderShade(col)));
  canvas.Text(15, 3, "BrisenView 2.O", Attr(kWhite));
  canvas.Text(15, 18, "Help", Attr(kGrey));
  const std::string credit = "a Brisen production 1994";
  canvas.Text(15, kColumns - static_cast<int>(credit.size()), credit, Attr(kDarkGrey));
  canvas.Fill(16, 2, kColumns - 1, kDottedRule, Attr(kDarkGrey));
  return canvas;
}

}  // namespace artwork
