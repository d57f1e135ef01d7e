#include "tools/artwork/art_file.h"
#include "tools/artwork/gallery_pieces.h"
#include "tools/artwork/palette.h"

namespace artwork {

namespace {

constexpr uint8_t kWall = kDarkShade, kWindow = kSquare;
constexpr int kDarkWall = 0x08;

struct Building {
  int left, right, top;
  int wallAttr;        // a coloured background, or dark grey texture on black
  std::string window;  // one bay of a storey, repeated across the building
  int bayWidth;
};

std::string Bay(int wallAttr, int windowAttr, int panes) {
  return AvatarArt()
      .Colour(wallAttr)
      .Text(std::string(1, static_cast<char>(kWall)))
      .Colour(windowAttr)
      .Text(std::string(panes, static_cast<char>(kWindow)))
      .Finish();
}

// Storeys of lit windows: plain text bays on coloured walls, or bays that switch colour
// themselves with ^V ^A inside the repeated pattern.
const std::vector<Building>& Skyline() {
  static const std::vector<Building> buildings = {
      {1, 7, 13, 0x1E, " \xfe", 2},
      {9, 16, 8, kDarkWall, Bay(kDarkWall, 0x0E, 1), 2},
      {18, 23, 15, 0x5F, "\xfe ", 2},
      {25, 34, 5, kDarkWall, Bay(kDarkWall, 0x0B, 2), 3},
      {36, 41, 11, 0x1E, "\xfe\xfe ", 3},
      {43, 52, 9, kDarkWall, Bay(kDarkWall, 0x0E, 1), 2},
      {54, 58, 14, 0x4E, " \xfe", 2},
      {60, 67, 7, kDarkWall, Bay(kDarkWall, 0x0B, 1), 2},
      {69, 74, 12, 0x1B, "\xfe ", 2},
      {76, 80, 10, kDarkWall, Bay(kDarkWall, 0x0E, 1), 2},
  };
  return buildings;
}

const Building* At(int row, int col) {
  for (const Building& b : Skyline())
    if (col >= b.left && col <= b.right && row >= b.top) return &b;
  return nullptr;
}

}  // namespace

std::string CityPiece() {
  constexpr int kFirstRow = 5, kStreet = 24;
  AvatarArt art;
  art.Clear();
  for (int row = 1; row < kStreet; ++row) {
    for (int col = 1; col <= 80;) {
      const Building* b = row >= kFirstRow ? At(row, col) : nullptr;
      int run = 0;
      while (col + run <= 80 && (row >= kFirstRow ? At(row, col + run) : nullptr) == b) ++run;
      if (b == nullptr) {
        art.Colour(0x07).Repeat(' ', run);
      } else {
        const bool dark = b->wallAttr == kDarkWall;
        const uint8_t solid = dark ? kWall : ' ';
        if (row == b->top) {
          art.Colour(dark ? kDarkWall : b->wallAttr >> 4).Repeat(kLowerHalf, run);
        } else if ((row - b->top) % 2 == 1) {
          art.Colour(b->wallAttr).Repeat(solid, run);
        } else {
          art.Colour(b->wallAttr);
          if (run / b->bayWidth > 0) art.Pattern(b->window, run / b->bayWidth);
          art.Colour(b->wallAttr).Repeat(solid, run % b->bayWidth);
        }
      }
      col += run;
    }
  }
  art.Colour(0x08).Repeat(kUpperHalf, 79);
  // The moon and a few stars, put in place with cursor moves over the finished sky.
  art.Colour(0x0F).MoveTo(2, 66).Text("\xdc\xdb\xdb\xdc").MoveTo(3, 65).Text("\xdb\xdb\xdb\xdb\xdb\xdb");
  art.MoveTo(4, 66).Text("\xdf\xdb\xdb\xdf");
  art.Colour(0x07).MoveTo(1, 8).Text("\xfa").MoveTo(3, 22).Text("\xf9").MoveTo(2, 41).Text("*");
  art.Colour(0x08).MoveTo(4, 31).Text("\xfa").MoveTo(1, 52).Text("\xf9").MoveTo(3, 77).Text("\xfa");
  art.Colour(0x0B).MoveTo(1, 3).Text("city lights").Colour(0x03).MoveTo(2, 3).Text("brisen 94");
  return art.Finish();
}

}  // namespace artwork
