/*
 * Paints the picture as palette indices in layers, each over the last: a full-screen field of
 * cubes, a panel across it, then the logo and a line of text on the panel. FaceAt finds the cube
 * and face under a pixel, and DrawCubes turns them into an entry in 1..108. Outlines, panel, logo
 * and text use the fixed entries from 223 up, which FixedPalette fills, so rotating the cubes'
 * entries leaves them unchanged.
 */
#include "tools/modloader_art/splash_picture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artwork/logo_letters.h"

namespace modloader_art {
namespace {

// Fixed colours, entries 223..255.
constexpr uint8_t kOutline = 223, kPanel = 224, kPanelBorder = 225, kGoldFirst = 226, kGoldCount = 16,
                  kGreyFirst = 242, kGreyCount = 13,
                  kAccent = 255;  // its blue is the palette's last byte, which Unpack leaves 0

constexpr double kCubeEdge = 14;
const double kHexWidth = kCubeEdge * std::sqrt(3.0);
constexpr double kRowSpacing = kCubeEdge * 1.5;

constexpr int kPanelTop = 68, kPanelBottom = 139;
constexpr int kLogoScale = 2, kLogoTop = 76;
constexpr int kTextTop = 124;
constexpr char kAccentCharacter = '\xFA';

struct Face {
  int cube;  // a number for the cube (for the outlines)
  int x, y;  // its sixth of the screen
  int z;     // 0 top, 1 left, 2 right
};

// The sixth of the screen down, counted over the rows the title panel leaves visible.
int SixthDown(double cy) {
  // The panel hides 72 rows, so 128 are counted. A centre at 67 gives sixth 3; centres behind the
  // panel are held at 68, also 3; one at 189 counts as 117 and gives 5.
  const int panelRows = kPanelBottom - kPanelTop + 1;
  double visible = cy < kPanelTop ? cy : std::max<double>(kPanelTop, cy - panelRows);
  return std::clamp(int(visible * 6 / (kPictureHeight - panelRows)), 0, 5);
}

// The nearest centre wins, which cuts the screen into hexagons because odd rows are shifted by
// half a width. The search takes in neighbouring rows and columns, since a pixel's hexagon may be
// centred in one of them or off the screen.
Face FaceAt(int px, int py) {
  double best = 1e9;
  Face face{};
  int row0 = int(std::floor(py / kRowSpacing));
  for (int row = row0 - 1; row <= row0 + 2; ++row) {
    double shift = (row & 1) ? kHexWidth / 2 : 0;
    int col0 = int(std::floor((px - shift) / kHexWidth));
    for (int col = col0 - 1; col <= col0 + 2; ++col) {
      double cx = col * kHexWidth + shift, cy = row * kRowSpacing;
      double dx = px + 0.5 - cx, dy = py + 0.5 - cy;
      double distance = dx * dx + dy * dy;
      if (distance >= best) continue;
      best = distance;
      // Screen y grows downwards, hence -dy: a pixel straight above the centre is at 90 degrees.
      // Each face spans 120 degrees.
      double angle = std::atan2(-dy, dx) * 180 / M_PI;
      int z = angle >= 30 && angle < 150 ? 0 : (angle >= 150 || angle < -90) ? 1 : 2;
      // The 4s keep row and column positive for centres off the top left, and columns stay below
      // 100, so no two cubes share a number. The sixths come from the centre, not the pixel, so a
      // cube's three faces agree on X and Y.
      face = {(row + 4) * 100 + col + 4, std::clamp(int(cx * 6 / kPictureWidth), 0, 5), SixthDown(cy), z};
    }
  }
  return face;
}

void SetColour(std::vector<uint8_t>& palette, int entry, int red, int green, int blue) {
  palette[size_t(entry) * 3] = uint8_t(red);
  palette[size_t(entry) * 3 + 1] = uint8_t(green);
  palette[size_t(entry) * 3 + 2] = uint8_t(blue);
}

std::vector<uint8_t> FixedPalette() {
  std::vector<uint8_t> palette(768, 0);
  SetColour(palette, kOutline, 2, 4, 10);
  SetColour(palette, kPanel, 3, 5, 12);
  SetColour(palette, kPanelBorder, 22, 30, 42);
  for (int i = 0; i < kGoldCount; ++i) {
    double t = i / double(kGoldCount - 1);
    SetColour(palette, kGoldFirst + i, int(63 - 13 * t), int(58 - 36 * t), int(24 - 20 * t));
  }
  for (int i = 0; i < kGreyCount; ++i) {
    // Levels run from 24 to 63, the DAC's maximum; blue is 4 higher for a cool tint and has to be
    // capped there.
    int level = 24 + i * 39 / (kGreyCount - 1);
    SetColour(palette, kGreyFirst + i, level, level, std::min(63, level + 4));
  }
  SetColour(palette, kAccent, 63, 44, 0);
  return palette;
}

void DrawCubes(std::vector<uint8_t>& pixels) {
  std::vector<Face> faces(pixels.size());
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) faces[size_t(y) * kPictureWidth + x] = FaceAt(x, y);
  auto same = [&](size_t a, size_t b) { return faces[a].cube == faces[b].cube && faces[a].z == faces[b].z; };
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x) {
      size_t i = size_t(y) * kPictureWidth + x;
      // Looking only right and down keeps the lines one pixel wide; testing all four neighbours
      // would mark both sides of each border.
      bool edge = (x + 1 < kPictureWidth && !same(i, i + 1)) || (y + 1 < kPictureHeight && !same(i, i + kPictureWidth));
      const Face& f = faces[i];
      pixels[i] = edge ? kOutline : uint8_t(1 + f.x + 6 * f.y + 36 * f.z);
    }
}

void DrawPanel(std::vector<uint8_t>& pixels) {
  for (int y = kPanelTop; y <= kPanelBottom; ++y)
    for (int x = 0; x < kPictureWidth; ++x) {
      bool border = y == kPanelTop + 1 || y == kPanelBottom - 1;
      pixels[size_t(y) * kPictureWidth + x] = border ? kPanelBorder : kPanel;
    }
}

void DrawLogo(std::vector<uint8_t>& pixels) {
  const std::vector<std::string> logo = artwork::LogoWord("BRISEN", 2);
  const int width = int(logo[0].size()) * kLogoScale;
  const int left = (kPictureWidth - width) / 2;
  const int height = int(logo.size()) * kLogoScale;
  for (int pass = 0; pass < 2; ++pass)  // the shadow first, one pixel down and right
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        if (logo[size_t(y / kLogoScale)][size_t(x / kLogoScale)] != '#') continue;
        int px = left + x + (pass == 0 ? 2 : 0), py = kLogoTop + y + (pass == 0 ? 2 : 0);
        // y is below height, so the step runs from 0 to 15 and stays within the gold entries.
        uint8_t colour = pass == 0 ? kOutline : uint8_t(kGoldFirst + y * kGoldCount / height);
        pixels[size_t(py) * kPictureWidth + px] = colour;
      }
}

void DrawText(std::vector<uint8_t>& pixels, const std::vector<uint8_t>& font, const std::string& text, int top) {
  const int left = (kPictureWidth - int(text.size()) * 8) / 2;
  for (size_t i = 0; i < text.size(); ++i)
    for (int row = 0; row < 8; ++row) {
      // Without the cast a signed char would turn 0xFA into a negative index; with it the glyph
      // starts at byte 2000.
      uint8_t bits = font[size_t(uint8_t(text[i])) * 8 + row];
      for (int bit = 0; bit < 8; ++bit)
        if (bits & (0x80 >> bit))
          pixels[size_t(top + row) * kPictureWidth + left + int(i) * 8 + bit] =
              text[i] == kAccentCharacter ? kAccent : uint8_t(kGreyFirst + kGreyCount - 1 - row);
    }
}

}  // namespace

SplashPicture MakeSplashPicture(const std::vector<uint8_t>& romFont8x8) {
  SplashPicture picture{std::vector<uint8_t>(size_t(kPictureWidth) * kPictureHeight, 0), FixedPalette()};
  DrawCubes(picture.pixels);
  DrawPanel(picture.pixels);
  DrawLogo(picture.pixels);
  // The space after \xFA also ends the escape, which would otherwise take in any hex digits that
  // follow.
  DrawText(picture.pixels, romFont8x8, "ZK-SONG  \xFA  press a key", kTextTop);
  return picture;
}

}  // namespace modloader_art
