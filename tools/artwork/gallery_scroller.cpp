/*
 * Writes a tall helix under a title banner, one line at a time. Each line is drawn in row 1 of a
 * fresh canvas and appended to the art, so the length is not bound by the canvas's 25 rows and
 * nothing carries over from the line before. The strands follow a sine curve, and its cosine
 * decides which one is in front.
 */
#include <cmath>
#include <numbers>

#include "tools/artwork/art_file.h"
#include "tools/artwork/gallery_pieces.h"
#include "tools/artwork/palette.h"

namespace artwork {

namespace {

constexpr int kLines = 300;
constexpr int kTwist = 24;  // lines a full turn of the helix takes

// The strands change colour every fifty lines: front colour, back colour, rung colour.
struct Palette {
  int front, back, rung;
};
constexpr Palette kPalettes[] = {{kLightCyan, kCyan, kDarkGrey},       {kLightMagenta, kMagenta, kDarkGrey},
                                 {kYellow, kBrown, kDarkGrey},         {kLightGreen, kGreen, kDarkGrey},
                                 {kLightRed, kRed, kDarkGrey},         {kLightBlue, kBlue, kDarkGrey}};

// Words that drift by on the left and the right.
struct Caption {
  // Counted from 0 at the helix's first line, without the banner.
  int line, col;
  const char* text;
  int attr;
};
constexpr Caption kCaptions[] = {
    {30, 3, "keep", 0x07},          {31, 3, "scrolling", 0x0F},     {70, 66, "three", 0x07},
    {71, 66, "hundred", 0x0F},      {72, 66, "lines", 0x07},        {115, 3, "scroll back", 0x03},
    {116, 3, "with the", 0x03},     {117, 3, "arrow keys", 0x0B},   {160, 66, "brisen", 0x0C},
    {161, 66, "1994", 0x04},        {205, 3, "nearly", 0x07},       {206, 3, "there", 0x0F},
    {250, 66, "two turns", 0x07},   {251, 66, "to go", 0x08},
};

// A blue banner across the top, rounded off with half blocks.
void Title(AnsiArt& art) {
  Canvas banner;
  banner.Fill(1, 1, kColumns, kLowerHalf, Attr(kBlue));
  banner.Fill(2, 1, kColumns, ' ', Attr(kBlue, kBlue));
  // Text replaces the whole attribute, so it has to repeat the blue background.
  banner.Text(2, 3, "b r i s e n   p r e s e n t s", Attr(kWhite, kBlue));
  banner.Text(2, 38, "\xfe", Attr(kLightBlue, kBlue));
  banner.Text(2, 44, "a   h e l i x   t o   s c r o l l", Attr(kLightCyan, kBlue));
  banner.Fill(3, 1, kColumns, kUpperHalf, Attr(kBlue));
  art.Rows(banner, 1, 3).NewLine();
}

}  // namespace

std::string ScrollerPiece() {
  AnsiArt art;
  art.Clear();
  Title(art);
  for (int line = 0; line < kLines; ++line) {
    Canvas canvas;
    const Palette& palette = kPalettes[line / 50 % 6];
    const double phase = 2 * std::numbers::pi * line / kTwist;
    const int a = 40 + static_cast<int>(std::lround(18 * std::sin(phase)));
    const int b = 80 - a;
    const bool aInFront = std::cos(phase) > 0;
    if (line % 2 == 0 && std::abs(a - b) > 2)
      canvas.Fill(1, std::min(a, b) + 2, std::max(a, b) - 1, line % 4 == 0 ? kRule : kMiddleDot, Attr(palette.rung));
    const int back = aInFront ? b : a, front = aInFront ? a : b;
    canvas.Put(1, back, kDarkShade, Attr(palette.back));
    canvas.Put(1, back + 1, kDarkShade, Attr(palette.back));
    canvas.Put(1, front, kFullBlock, Attr(palette.front));
    canvas.Put(1, front + 1, kFullBlock, Attr(palette.front));
    for (const Caption& caption : kCaptions)
      if (caption.line == line) canvas.Text(1, caption.col, caption.text, caption.attr);
    art.Rows(canvas, 1, 1).NewLine();
  }
  art.NewLine().Colour(0x08).Text("                              \xc4\xc4\xc4\xc4  ").Colour(0x0F);
  art.Text("the end").Colour(0x08).Text("  \xc4\xc4\xc4\xc4").NewLine();
  return art.Finish();
}

}  // namespace artwork
