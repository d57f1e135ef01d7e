#include <cmath>

#include "tools/artwork/art_file.h"
#include "tools/artwork/gallery_pieces.h"
#include "tools/artwork/palette.h"

namespace artwork {

namespace {

// Brightness of the heart at a cell, lit from the upper left: 0 outside, 1..5 inside.
int HeartLight(int row, int col) {
  const double x = (col - 40) / 14.0, y = (10 - row) / 6.5;
  const double shape = std::pow(x * x + y * y - 1, 3) - x * x * y * y * y;
  if (shape > 0) return 0;
  const double dx = x + 0.45, dy = y - 0.45;
  const double glow = std::sqrt(dx * dx + dy * dy);
  return glow < 0.25 ? 5 : glow < 0.55 ? 4 : glow < 0.9 ? 3 : glow < 1.2 ? 2 : 1;
}

}  // namespace

std::string HeartPiece() {
  struct Shade {
    uint8_t ch;
    int attr;
  };
  constexpr Shade kShades[] = {{' ', 0}, {kDarkShade, 0x04}, {kFullBlock, 0x04}, {kDarkShade, 0x4C}, {kFullBlock, 0x0C}, {kDarkShade, 0x4F}};
  Canvas canvas;
  for (int row = 1; row <= 17; ++row)
    for (int col = 1; col <= kColumns; ++col)
      if (const int light = HeartLight(row, col); light > 0)
        canvas.Put(row, col, kShades[light].ch, static_cast<uint8_t>(kShades[light].attr));
  canvas.Text(19, 36, "with love", Attr(kLightRed));
  canvas.Text(20, 38, "brisen", Attr(kDarkGrey));
  return AnsiArt().Clear().Rows(canvas, 1, 20).Finish();
}

std::string StarsPiece() {
  AvatarArt art;
  art.Clear();
  // One bay of the starfield: a star, five blanks, a dot, three blanks; the blanks are repeats
  // nested inside the repeated pattern.
  for (int row = 0; row < 12; ++row) {
    const std::string bay = AvatarArt()
                                .Colour(row % 2 ? Attr(kYellow) : Attr(kWhite))
                                .Text(row % 3 == 0 ? "*" : row % 3 == 1 ? "\xf9" : "\xfa")
                                .Pattern(" ", 5)
                                .Colour(Attr(kDarkGrey))
                                .Text("\xfa")
                                .Pattern(" ", 3)
                                .Finish();
    if (row % 2) art.Colour(0x07).Repeat(' ', 5);
    art.Pattern(bay, row % 2 ? 7 : 8);
    if (row % 2) art.Colour(0x07).Repeat(' ', 5);
  }
  // A framed plate: filled with a shade in one command, then its middle cleared in another.
  art.MoveTo(14, 20).FillArea(0x19, kMediumShade, 4, 40);
  art.MoveTo(15, 22).ClearArea(0x10, 2, 36);
  art.Colour(0x1F).MoveTo(16, 30).Text("a v a t a r").Colour(0x1B).Text("   stars");
  art.Colour(0x07).MoveTo(20, 1);
  return art.Finish();
}

}  // namespace artwork
