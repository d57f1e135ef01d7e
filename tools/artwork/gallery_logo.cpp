/*
 * Makes two gallery files, the shaded logo and the group's info page. Each is composed on a canvas
 * first and then written out as ANSI rows, so the drawing order matters only where cells overlap.
 * The logo also passes through a pixel picture and gets a shadow once it is on the canvas.
 */
#include "tools/artwork/art_file.h"
#include "tools/artwork/gallery_pieces.h"
#include "tools/artwork/logo_letters.h"
#include "tools/artwork/palette.h"

namespace artwork {

namespace {

// Ice: white tops melting through cyan into blue.
constexpr int kIceShade[kLogoHeight] = {kWhite, kWhite, kLightCyan, kLightCyan, kLightCyan, kLightCyan, kCyan,
                                        kLightCyan, kCyan, kCyan, kCyan, kCyan, kLightBlue, kCyan, kBlue,
                                        kLightBlue, kBlue, kBlue, kBlue, kDarkGrey};

void Centred(Canvas& canvas, int row, std::string_view text, uint8_t attr) {
  // With an odd length the spare column falls on the right: 23 characters start in column 29, with
  // 28 blanks before them and 29 after.
  canvas.Text(row, (kColumns - static_cast<int>(text.size())) / 2 + 1, text, attr);
}

// A soft shadow down and to the right of everything drawn in rows from..to: medium shade next to
// the picture, light shade beyond.
void Shadow(Canvas& canvas, int from, int to) {
  // Shadows are cast from this untouched copy. Testing the canvas itself would let fresh shadow
  // cells cast shadows of their own, row after row.
  Canvas lit = canvas;
  for (int row = from; row <= to + 1 && row <= kRows; ++row)
    for (int col = 2; col <= kColumns; ++col) {
      if (canvas.At(row, col).set) continue;
      if (row > 1 && lit.At(row - 1, col - 1).set)
        canvas.Put(row, col, kMediumShade, Attr(kDarkGrey));
      else if (row > 1 && col > 2 && lit.At(row - 1, col - 2).set)
        canvas.Put(row, col, kLightShade, Attr(kDarkGrey));
    }
}

}  // namespace

std::string LogoPiece() {
  Canvas canvas;
  // Ten text rows hold exactly the 20 pixel rows of the letters, which land in rows 4 to 13.
  PixelPicture picture(10);
  const std::vector<std::string> logo = LogoWord("BRISEN", 2);
  const int left = (kColumns - static_cast<int>(logo[0].size())) / 2;
  StampMask(picture, logo, left, 0, [&logo](int x, int y) {
    return y > 0 && logo[y - 1][x] == '.' ? kWhite : kIceShade[y];
  });
  PaintPixels(canvas, picture, 4);
  for (int row = 4; row <= 13; ++row)
    for (int col = 1; col <= kColumns; ++col)
      if (canvas.At(row, col).set && canvas.At(row, col).ch == ' ') canvas.At(row, col).set = false;
  Shadow(canvas, 4, 13);
  for (int col = 3; col <= 78; ++col) {
    // Distance is counted from column 40, so the bands are darkest from 22 to 58, medium out to 10
    // and 70, and light beyond.
    const int distance = col < 40 ? 40 - col : col - 40;
    canvas.Put(2, col, distance > 30 ? kLightShade : distance > 18 ? kMediumShade : kDarkShade, Attr(kLightBlue));
    canvas.Put(17, col, distance > 30 ? kLightShade : distance > 18 ? kMediumShade : kDarkShade, Attr(kBlue, 0));
  }
  Centred(canvas, 19, "t e x t   a r t   f o r   t h e   m o d e m   a g e", Attr(kLightCyan));
  Centred(canvas, 21, "ansi \xfa avatar \xfa brisenview", Attr(kGrey));
  Centred(canvas, 22, "drawn by brisen in 1994", Attr(kDarkGrey));
  return AnsiArt().Clear().Rows(canvas, 1, 24).Finish();
}

std::string GroupPiece() {
  Canvas canvas;
  const char* lines[] = {
      "Brisen is a text-art group.",
      "We draw ansi and avatar screens for boards,",
      "doors and our own releases, and we wrote",
      "this viewer so they look as we drew them.",
      "",
      "Our release software:",
      "  \x10 brisenview  the ansi, avatar and gif viewer",
      "  \x10 gifloader   a picture splash",
      "  \x10 modloader   a music splash",
  };
  canvas.Fill(2, 6, 75, kUpperHalf, Attr(kBlue));
  canvas.Text(3, 8, "B R i S E N", Attr(kWhite));
  canvas.Text(3, 62, "group info", Attr(kLightBlue));
  canvas.Fill(4, 6, 75, kLowerHalf, Attr(kBlue));
  // The nine lines fill rows 6 to 14. A tenth would still fit in row 15, but an eleventh would be
  // overwritten by the bottom border. The first five entries, the empty one included, use the grey
  // colour.
  for (int i = 0; i < static_cast<int>(std::size(lines)); ++i) canvas.Text(6 + i, 10, lines[i], Attr(i < 5 ? kGrey : kLightCyan));
  for (int r = 2; r <= 16; ++r) {
    canvas.Put(r, 5, kDarkShade, Attr(kBlue));
    canvas.Put(r, 76, kDarkShade, Attr(kBlue));
  }
  canvas.Fill(16, 6, 75, kMediumShade, Attr(kBlue));
  Centred(canvas, 18, "\xfe  brisen 1994  \xfe", Attr(kDarkGrey));
  return AnsiArt().Clear().Rows(canvas, 1, 18).Finish();
}

}  // namespace artwork
