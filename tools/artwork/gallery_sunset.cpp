#include <cmath>

#include "tools/artwork/art_file.h"
#include "tools/artwork/gallery_pieces.h"
#include "tools/artwork/palette.h"

namespace artwork {

namespace {

// Each sky row blends one colour into the next with a shade character.
struct SkyRow {
  uint8_t ch;
  int fg, bg;
};
constexpr SkyRow kSky[] = {
    {' ', kBlack, kBlack},  {kLightShade, kBlue, kBlack},   {kMediumShade, kBlue, kBlack},   {kDarkShade, kBlue, kBlack},
    {kLightShade, kMagenta, kBlue}, {kMediumShade, kMagenta, kBlue}, {kDarkShade, kMagenta, kBlue}, {kLightShade, kRed, kMagenta},
    {kMediumShade, kRed, kMagenta}, {kDarkShade, kRed, kMagenta},  {kLightShade, kBrown, kRed},    {kMediumShade, kYellow, kRed},
};
constexpr int kHorizon = 13, kSunCol = 40;
constexpr int kLastRow = 24;  // the art window's last row; its last cell stays empty

// A fixed scatter, the same in every run.
int Scatter(int a, int b) { return (a * 7919 + b * 104729 + a * b * 31) % 97; }

}  // namespace

std::string SunsetPiece() {
  Canvas canvas;
  for (int row = 1; row < kHorizon; ++row)
    for (int col = 1; col <= kColumns; ++col) {
      const SkyRow& sky = kSky[row - 1];
      canvas.Put(row, col, sky.ch, Attr(sky.fg, sky.bg));
    }
  // The sun sinks into the sea: a disc cut by the horizon, white at the heart.
  for (int row = 6; row < kHorizon; ++row)
    for (int col = kSunCol - 14; col <= kSunCol + 14; ++col) {
      const double dx = (col - kSunCol) / 2.0, dy = (kHorizon - row) * 1.0;
      const double r = std::sqrt(dx * dx + dy * dy);
      if (r < 3.5)
        canvas.Put(row, col, kFullBlock, Attr(kWhite));
      else if (r < 5.5)
        canvas.Put(row, col, kFullBlock, Attr(kYellow));
      else if (r < 6.5)
        canvas.Put(row, col, kDarkShade, Attr(kYellow, kRed));
    }
  // The sea: deep blue rows, ripples, and the sun's road of light across it.
  for (int row = kHorizon; row <= kLastRow; ++row) {
    const int depth = row - kHorizon;
    const int road = 2 + depth;
    for (int col = 1; col <= (row < kLastRow ? kColumns : kColumns - 1); ++col) {
      // Ripples come as short dashes: neighbouring cells share their scatter value.
      const int ripple = Scatter(row, (col + row * 2) / 3);
      const uint8_t half = (row + col / 3) % 2 ? kUpperHalf : kLowerHalf;
      if (std::abs(col - kSunCol) <= road && Scatter(row, col) % 4 != 0)
        canvas.Put(row, col, half, Attr(std::abs(col - kSunCol) < road / 2 + 1 ? kYellow : kLightRed, kBlue));
      else if (ripple < 14)
        canvas.Put(row, col, half, Attr(depth < 5 ? kLightBlue : kCyan, kBlue));
      else
        canvas.Put(row, col, ' ', Attr(kBlue, kBlue));
    }
  }
  AnsiArt art;
  art.Clear().Rows(canvas, 1, kLastRow);
  // Stars over the dark top of the sky, set afterwards with the cursor: one absolute move, then
  // each star relative to the one before.
  const struct {
    int row, col;
    const char* star;
    int colour;
  } stars[] = {{1, 6, "*", kWhite},  {2, 12, "\xf9", kGrey},   {1, 23, "\xfa", kGrey}, {1, 35, "\xfa", kDarkGrey},
               {2, 47, "\xf9", kWhite}, {1, 61, "+", kGrey}, {2, 74, "\xfa", kGrey}};
  art.MoveTo(stars[0].row, stars[0].col);
  int row = stars[0].row, col = stars[0].col;
  for (const auto& star : stars) {
    if (star.row > row) art.Down(star.row - row);
    if (star.row < row) art.Up(row - star.row);
    if (star.col > col) art.Right(star.col - col);
    art.Colour(Attr(star.colour)).Text(star.star);
    row = star.row, col = star.col + 1;
  }
  art.MoveTo(24, 66).Colour(Attr(kWhite, kBlue)).Text("s u n s e t").Left(11).Up(1).Colour(Attr(kLightBlue, kBlue)).Text("brisen 94");
  return art.Finish();
}

}  // namespace artwork
