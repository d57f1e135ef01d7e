/*
 * Draws the closing screen: two shaded rules with the program's name, the credits and a motto
 * between them. It uses rows 2 to 9 and leaves the other cells unset.
 */
#include "tools/artwork/palette.h"
#include "tools/artwork/screens.h"

namespace artwork {

namespace {

// The rules brighten from dark grey at the ends to white in the middle.
int RuleShade(int col) {
  // Columns 40 and 41 both count as the centre, so the shading is symmetrical: light red covers 34
  // to 47, and dark grey 1 to 7 and 74 to 80.
  const int fromCentre = col <= 40 ? 40 - col : col - 41;
  return fromCentre > 32 ? kDarkGrey : fromCentre > 20 ? kGrey : fromCentre > 6 ? kWhite : kLightRed;
}

void Credit(Canvas& canvas, int row, const char* role) {
  const std::string text = role;
  canvas.Text(row, 29, text, Attr(kGrey));
  // One column stays blank after the role: "code" ends in column 32, so its dots run from 34 to
  // 46.
  for (int col = 29 + static_cast<int>(text.size()) + 1; col <= 46; ++col) canvas.Put(row, col, kMiddleDot, Attr(kDarkGrey), true);
  canvas.Text(row, 48, "Brisen", Attr(kLightRed));
}

}  // namespace

Canvas ClosingScreen() {
  Canvas canvas;
  for (int row : {2, 9})
    for (int col = 1; col <= kColumns; ++col) canvas.Put(row, col, kRule, Attr(RuleShade(col)), true);
  canvas.Text(4, 15, "\xb0\xb1\xb2", Attr(kRed));
  canvas.Text(4, 63, "\xb2\xb1\xb0", Attr(kRed));
  canvas.Text(4, 22, "BrisenView", Attr(kWhite));
  canvas.Text(4, 34, "Version 2.OO", Attr(kGrey));
  canvas.Text(4, 48, "\xf9", Attr(kRed));
  canvas.Text(4, 51, "O7/O5/94", Attr(kGrey));
  Credit(canvas, 5, "code");
  Credit(canvas, 6, "art");
  Credit(canvas, 7, "layout");
  canvas.Text(8, 27, "text art for the modem age", Attr(kDarkGrey));
  return canvas;
}

}  // namespace artwork
