/*
 * Draws the browser's fixed background on one canvas: the logo and its tagline, the function-key
 * buttons, the title bar and the frame of the file list. The logo is built in half-cell pixels and
 * then painted, while the rest goes straight into text cells. A later write replaces the whole
 * cell, so in each part the fills come before the text and icons that lie on them.
 */
#include "tools/artwork/logo_letters.h"
#include "tools/artwork/palette.h"
#include "tools/artwork/screens.h"
#include "viewer/browser/browser_layout.h"

namespace artwork {

namespace {

using namespace browser_layout;

constexpr uint8_t kStripes = 240;

constexpr int kLetterShade[kLogoHeight] = {kWhite,     kWhite, kLightBlue, kLightBlue, kLightBlue, kLightBlue, kLightBlue,
                                           kBlue,      kLightBlue, kLightBlue, kBlue,  kLightBlue, kBlue,      kBlue,
                                           kLightBlue, kBlue,  kBlue,      kBlue,      kBlue,      kDarkGrey};

void Logo(Canvas& canvas) {
  // 13 text rows give 26 pixel rows. The shadow, the lowest part, ends at pixel 23, in text row
  // 12, so row 13 stays free for the tagline.
  PixelPicture picture(13);
  for (int x = 2; x <= 77; ++x) picture.Set(x, 0, x < 10 || x > 69 ? kDarkGrey : x < 25 || x > 54 ? kGrey : kWhite);
  const std::vector<std::string> logo = LogoWord("BRISEN", 2);
  const int left = (kColumns - static_cast<int>(logo[0].size())) / 2, top = 2;
  // Three stamps build the logo from back to front: shadow, left edge, face. Another order would
  // let the shadow cover the letters.
  StampMask(picture, logo, left + 1, top + 2, [](int, int) { return kDarkGrey; });
  // Only pixels with a gap to their left are drawn, shifted one pixel into that gap, which gives
  // each stroke a grey left edge. The x == 0 test must come first, as it keeps x - 1 from going
  // below zero.
  StampMask(picture, logo, left - 1, top,
            [&logo](int x, int y) { return x == 0 || logo[y][x - 1] == '.' ? kGrey : -1; });
  StampMask(picture, logo, left, top,
            [&logo](int x, int y) { return y > 0 && logo[y - 1][x] == '.' ? kGrey : kLetterShade[y]; });
  PaintPixels(canvas, picture, 1);
  const std::string tagline = "t h e   a n s i  \xf9  a v a t a r  \xf9  g i f   v i e w e r";
  canvas.Text(13, (kColumns - static_cast<int>(tagline.size())) / 2 + 1, tagline, Attr(kDarkGrey));
}

void ButtonBar(Canvas& canvas) {
  for (int k = 0; k < kButtons; ++k) {
    const int col = ButtonColumn(k);
    canvas.Text(kButtonRow, col, "F" + std::to_string(k + 1), Attr(kGrey));
    // The dash takes the third column, so the key label has room for a single digit: the 0 of F10
    // would be overwritten.
    canvas.Text(kButtonRow, col + 2, "-", Attr(kDarkGrey));
    canvas.Text(kButtonRow, col + 3, std::string(1, static_cast<char>(kBracketOpen)), kBracketAttr);
    canvas.Text(kButtonRow, col + 4,
                std::string{static_cast<char>(kButtonIcons[k][0]), static_cast<char>(kButtonIcons[k][1])},
                kButtonIconAttr);
    canvas.Text(kButtonRow, col + 6, std::string(1, static_cast<char>(kBracketClose)), kBracketAttr);
  }
}

void TitleBar(Canvas& canvas) {
  canvas.Fill(16, 1, kColumns, kLowerHalf, Attr(kGrey));
  canvas.Fill(kTitleRow, 1, kColumns, ' ', Attr(kGrey, kGrey));
  canvas.Fill(kTitleRow, 3, kTitleCol - 3, kStripes, Attr(kDarkGrey, kGrey));
  // The stripes resume 34 columns after the title's start, so a longer title would run into them.
  canvas.Fill(kTitleRow, kTitleCol + 34, kTitleIconCol - 3, kStripes, Attr(kDarkGrey, kGrey));
  canvas.Text(kTitleRow, kTitleCol, kTitle, kTitleAttr);
  canvas.Text(kTitleRow, kTitleIconCol, std::string(kTitleIcons.begin(), kTitleIcons.end()), kTitleAttr);
  canvas.Fill(18, 1, kColumns, kUpperHalf, Attr(kGrey));
}

void ListFrame(Canvas& canvas) {
  canvas.Fill(19, 1, kColumns, kLowerHalf, Attr(kDarkGrey));
  canvas.Text(19, 3, " Files ", Attr(kGrey));
  canvas.Text(19, 21, " Description ", Attr(kGrey));
  canvas.Text(19, 51, " Settings ", Attr(kGrey));
  for (int row = kListTop; row <= kListBottom; ++row) {
    canvas.Put(row, 1, kFullBlock, Attr(kDarkGrey));
    for (int col : kSeparatorCols) canvas.Put(row, col, kFullBlock, Attr(kDarkGrey));
    canvas.Put(row, kColumns, kFullBlock, Attr(kDarkGrey));
    // kLabels needs an entry for each row from kListTop to kListBottom.
    canvas.Text(row, kLabelCol, kLabels[row - kListTop], Attr(kCyan + 8));
  }
  canvas.Text(kSliderRow, kSliderEndCol, std::string(1, static_cast<char>(kSliderEnd)), kSliderEndAttr);
  canvas.Fill(25, 1, kColumns - 1, ' ', Attr(kDarkGrey, kGrey));
  canvas.Text(25, 3, "Brisen 1994", Attr(kDarkGrey, kGrey));
}

}  // namespace

Canvas BrowserScreen() {
  Canvas canvas;
  Logo(canvas);
  ButtonBar(canvas);
  TitleBar(canvas);
  ListFrame(canvas);
  return canvas;
}

}  // namespace artwork
