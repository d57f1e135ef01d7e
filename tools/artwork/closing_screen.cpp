#include "tools/artwork/screens.h"

namespace artwork {

namespace {

constexpr int kRed = 4, kGrey = 7, kDarkGrey = 8, kLightRed = 12, kWhite = 15;
constexpr uint8_t kRule = 196;

int RuleShade(int col) {
  const int fromCentre = col <= 40 ? 40 - col : col - 41;
  return fromCentre > 30 ? kDarkGrey : fromCentre > 12 ? kGrey : kWhite;
}

void Centred(Canvas& canvas, int row, const std::string& text, uint8_t attr) {
  canvas.Text(row, (kColumns - static_cast<int>(text.size())) / 2 + 1, text, attr);
}

}  // namespace

Canvas ClosingScreen() {
  Canvas canvas;
  for (int row : {2, 9})
    for (int col = 1; col <= kColumns; ++col) canvas.Put(row, col, kRule, Attr(RuleShade(col)), true);
  canvas.Text(4, 16, "BrisenView", Attr(kLightRed));
  canvas.Text(4, 28, "Version 2.OO", Attr(kWhite));
  canvas.Text(4, 42, "\xf9", Attr(kRed));
  canvas.Text(4, 45, "Released O7/O5/94", Attr(kGrey));
  Centred(canvas, 5, "coding ............ Brisen", Attr(kGrey));
  Centred(canvas, 6, "artwork ........... Brisen", Attr(kGrey));
  Centred(canvas, 7, "layout ............ Brisen", Attr(kGrey));
  (void)kDarkGrey;
  return canvas;
}

}  // namespace artwork
