#include "tools/artwork/logo_letters.h"
#include "tools/artwork/palette.h"
#include "tools/artwork/screens.h"

namespace artwork {

namespace {

constexpr int kTopRow = 2;  // the picture covers rows 2..22

// Top to bottom through the letters: white, light red broken by ever more red stripes, a dark foot.
constexpr int kLetterShade[kLogoHeight] = {kWhite, kWhite,    kLightRed, kLightRed, kLightRed, kLightRed, kLightRed,
                                           kRed,   kLightRed, kLightRed, kRed,      kLightRed, kRed,      kRed,
                                           kLightRed, kRed,   kRed,      kRed,      kRed,      kDarkGrey};

// A rule that fades from dark grey at the ends through grey to white in the middle.
int RuleShade(int x) {
  const int fromCentre = x < 40 ? 39 - x : x - 40;
  return fromCentre > 30 ? kDarkGrey : fromCentre > 14 ? kGrey : kWhite;
}

void Rule(PixelPicture& picture, int y, int from, int to) {
  for (int x = from; x <= to; ++x) picture.Set(x, y, RuleShade(x));
}

// Stars about the logo.
struct Sparkle {
  int row, col;
  uint8_t ch;
  int colour;
};
constexpr Sparkle kSparkles[] = {
    {3, 5, kSun, kWhite},     {3, 71, kBulletDot, kGrey},  {5, 3, kBulletDot, kDarkGrey}, {6, 77, kSun, kGrey},
    {9, 5, '+', kDarkGrey}, {12, 75, kBulletDot, kDarkGrey}, {14, 3, kSun, kGrey},  {16, 78, '+', kDarkGrey},
    {17, 9, kBulletDot, kDarkGrey}, {19, 70, kSun, kWhite},    {20, 12, kBulletDot, kGrey}, {21, 66, kBulletDot, kDarkGrey},
};

}  // namespace

Canvas OpeningScreen() {
  Canvas canvas;
  PixelPicture picture(21);
  Rule(picture, 1, 2, 77);

  const std::vector<std::string> logo = LogoWord("BRISEN", 2);
  const int width = static_cast<int>(logo[0].size());
  const int left = (kColumns - width) / 2, top = 4;
  // The shadow first, a text row down and a pixel right, so that the letters cover most of it.
  StampMask(picture, logo, left + 1, top + 2, [](int, int) { return kDarkGrey; });
  // A grey line along the left of every stroke, then the letters, lit from above.
  StampMask(picture, logo, left - 1, top,
            [&logo](int x, int y) { return x == 0 || logo[y][x - 1] == '.' ? kGrey : -1; });
  // Lit from above: grey on the upper edges of the strokes.
  StampMask(picture, logo, left, top,
            [&logo](int x, int y) { return y > 0 && logo[y - 1][x] == '.' ? kGrey : kLetterShade[y]; });
  // A reflection under the shadow: the letters' lowest rows mirrored, every other pixel.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < width; ++x)
      if (logo[kLogoHeight - 1 - y][x] == '#' && (x + y) % 2 == 0)
        picture.Set(left + x, top + kLogoHeight + 3 + y, kDarkGrey);

  // A red bar for the subtitle, half a row taller above and below than its text row.
  for (int x = 23; x <= 56; ++x) {
    picture.Set(x, 31, kRed);
    picture.Set(x, 34, kRed);
  }
  Rule(picture, 40, 2, 77);
  PaintPixels(canvas, picture, kTopRow);

  canvas.Fill(18, 24, 57, ' ', Attr(kWhite, kRed));
  canvas.Text(18, 29, "v i e w e r", Attr(kGrey, kRed));
  canvas.Text(18, 45, "2 . O", Attr(kWhite, kRed));
  canvas.Text(20, 29, "ANSi", Attr(kGrey));
  canvas.Text(20, 35, "\xf9", Attr(kLightRed));
  canvas.Text(20, 38, "AVATAR", Attr(kGrey));
  canvas.Text(20, 46, "\xf9", Attr(kLightRed));
  canvas.Text(20, 49, "GiF", Attr(kGrey));
  canvas.Text(21, 27, "a Brisen production", Attr(kDarkGrey));
  canvas.Text(21, 48, "1994", Attr(kGrey));
  for (const Sparkle& sparkle : kSparkles) canvas.Put(sparkle.row, sparkle.col, sparkle.ch, Attr(sparkle.colour));
  return canvas;
}

}  // namespace artwork
