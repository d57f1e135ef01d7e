#include "tools/gifloader_artwork/splash_picture.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace gifloader_artwork {
namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kHorizon = 300;
constexpr int kSunX = 320, kSunY = 236, kSunRadius = 122;

// Palette ranges, each a gradient between the colours given.
struct Range {
  int first, count;
};
constexpr Range kSky{1, 64}, kSun{65, 64}, kMountain{129, 32}, kFloor{161, 16}, kGrid{177, 16}, kChrome{193, 32},
    kOutline{225, 2}, kStars{241, 15};

struct Rgb {
  double r, g, b;
};

// Colour at t (0..1) along a path through the stops, spaced evenly.
Rgb Along(std::initializer_list<Rgb> stops, double t) {
  const Rgb* s = stops.begin();
  double at = std::clamp(t, 0.0, 1.0) * double(stops.size() - 1);
  size_t i = std::min(size_t(at), stops.size() - 2);
  double f = at - double(i);
  return {s[i].r + (s[i + 1].r - s[i].r) * f, s[i].g + (s[i + 1].g - s[i].g) * f, s[i].b + (s[i + 1].b - s[i].b) * f};
}

void FillRange(pictures::Picture& p, Range range, std::initializer_list<Rgb> stops) {
  for (int i = 0; i < range.count; ++i) {
    Rgb c = Along(stops, range.count == 1 ? 0.0 : double(i) / (range.count - 1));
    uint8_t* entry = &p.palette[size_t(3 * (range.first + i))];
    entry[0] = uint8_t(std::lround(c.r)), entry[1] = uint8_t(std::lround(c.g)), entry[2] = uint8_t(std::lround(c.b));
  }
}

void MakePalette(pictures::Picture& p) {
  FillRange(p, kSky, {{6, 2, 28}, {40, 10, 90}, {120, 30, 130}, {220, 70, 110}, {255, 150, 70}});
  FillRange(p, kSun, {{255, 240, 120}, {255, 170, 60}, {250, 70, 120}, {200, 30, 150}});
  FillRange(p, kMountain, {{14, 4, 30}, {40, 14, 66}, {120, 60, 150}});
  FillRange(p, kFloor, {{10, 2, 26}, {30, 6, 50}});
  FillRange(p, kGrid, {{60, 20, 120}, {230, 60, 200}, {90, 240, 255}});
  FillRange(p, kChrome, {{255, 255, 255}, {150, 200, 255}, {20, 40, 120}, {250, 150, 220}, {255, 250, 240}});
  FillRange(p, kOutline, {{8, 0, 20}, {50, 10, 70}});
  FillRange(p, kStars, {{70, 60, 110}, {255, 255, 255}});
}

// An index within the range for t (0..1), dithered between its steps.
uint8_t Dithered(Range range, double t, int x, int y) {
  double at = std::clamp(t, 0.0, 1.0) * (range.count - 1);
  int step = int(at);
  if (at - step > pictures::Dither(x, y)) ++step;
  return uint8_t(range.first + std::min(step, range.count - 1));
}

double RidgeHeight(int x) {
  double side = std::abs(x - kSunX) / double(kSunX);
  double hills = 30 + 18 * std::sin(x * 0.011) + 11 * std::sin(x * 0.029 + 1.3) + 5 * std::sin(x * 0.083 + 0.4);
  return hills * (0.25 + 0.95 * side * side);
}

bool InSun(int x, int y) {
  double dx = x - kSunX, dy = y - kSunY;
  if (dx * dx + dy * dy > double(kSunRadius) * kSunRadius) return false;
  // The lower half is cut by bands that widen towards the horizon.
  int below = y - (kSunY - 10);
  return below < 0 || below % 16 >= below / 14;
}

uint8_t SkyPixel(int x, int y) {
  if (InSun(x, y)) return Dithered(kSun, double(y - (kSunY - kSunRadius)) / (2.0 * kSunRadius), x, y);
  double ridge = kHorizon - RidgeHeight(x);
  if (y >= ridge) return Dithered(kMountain, 1.0 - std::min(1.0, (y - ridge) / 10.0) * 0.8 - (y - ridge) / 200.0, x, y);
  return Dithered(kSky, double(y) / kHorizon, x, y);
}

// The floor: lines running to the vanishing point on the horizon, and rows closing up with
// distance. A pixel is on a line where the line's number changes between it and its neighbour.
double GridColumn(int x, int depth) { return (x - kSunX) * 3.0 / depth; }
double GridRow(int depth) { return 1400.0 / depth; }

uint8_t FloorPixel(int x, int y) {
  int depth = y - kHorizon + 4;
  double nearness = double(y - kHorizon) / (kHeight - kHorizon);
  bool line = std::floor(GridColumn(x, depth)) != std::floor(GridColumn(x + 1, depth)) ||
              std::floor(GridRow(depth)) != std::floor(GridRow(depth + 1));
  if (line) return Dithered(kGrid, std::sqrt(nearness), x, y);
  return Dithered(kFloor, nearness, x, y);
}

// Stars by a fixed little generator, only where the sky is dark.
void ScatterStars(pictures::Picture& p) {
  uint32_t seed = 0x1B5E;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (int i = 0; i < 220; ++i) {
    int x = int(next() % kWidth), y = int(next() % (kHorizon - 120));
    if (InSun(x, y)) continue;
    p.At(x, y) = uint8_t(kStars.first + next() % kStars.count);
  }
}

// The dots a glyph uses, left to right: its columns from the first inked one to the last.
struct Span {
  int first = 0, width = 4;  // a blank is four dots wide
};

Span InkedColumns(const uint8_t* glyph) {
  uint8_t all = 0;
  for (int y = 0; y < 16; ++y) all |= glyph[y];
  if (!all) return {};
  int first = 0, last = 7;
  while (!(all & (0x80 >> first))) ++first;
  while (!(all & (0x80 >> last))) --last;
  return {first, last - first + 1};
}

// Text in the credits font set close (one dot between glyphs) and centred on centreX, each glyph
// dot a block of pixels, with a dark rim and a shadow.
void Letter(pictures::Picture& p, const std::vector<uint8_t>& font, std::string_view text, int centreX, int top, int scaleX,
            int scaleY) {
  std::vector<Span> spans;
  int dots = 0;
  for (char c : text) {
    spans.push_back(InkedColumns(&font[size_t(uint8_t(c)) * 32]));
    dots += spans.back().width + 1;
  }
  int width = dots * scaleX, height = 16 * scaleY;
  int left = centreX - width / 2;
  std::vector<uint8_t> ink(size_t(width) * height, 0);
  int column = 0;
  for (size_t i = 0; i < text.size(); column += spans[i].width + 1, ++i)
    for (int gy = 0; gy < 16; ++gy)
      for (int gx = 0; gx < spans[i].width; ++gx) {
        if (!(font[size_t(uint8_t(text[i])) * 32 + gy] & (0x80 >> (spans[i].first + gx)))) continue;
        for (int y = gy * scaleY; y < (gy + 1) * scaleY; ++y)
          for (int x = (column + gx) * scaleX; x < (column + gx + 1) * scaleX; ++x) ink[size_t(y) * width + x] = 1;
      }
  auto inked = [&](int x, int y) { return x >= 0 && y >= 0 && x < width && y < height && ink[size_t(y) * width + x]; };
  const int rim = std::max(1, scaleX / 3), shadow = rim * 2;
  for (int y = -rim; y < height + shadow + rim; ++y)
    for (int x = -rim; x < width + shadow + rim; ++x) {
      int px = left + x, py = top + y;
      if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) continue;
      uint8_t& pixel = p.At(px, py);
      if (inked(x, y)) {
        pixel = Dithered(kChrome, double(y) / height, px, py);
        continue;
      }
      bool nearInk = false;
      for (int dy = -rim; dy <= rim && !nearInk; ++dy)
        for (int dx = -rim; dx <= rim && !nearInk; ++dx) nearInk = inked(x + dx, y + dy);
      if (nearInk)
        pixel = uint8_t(kOutline.first);
      else if (inked(x - shadow, y - shadow))
        pixel = uint8_t(kOutline.first + 1);
    }
}

}  // namespace

pictures::Picture DrawSplashPicture(const std::vector<uint8_t>& creditsFont) {
  pictures::Picture p = pictures::Canvas(kWidth, kHeight);
  MakePalette(p);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) p.At(x, y) = y < kHorizon ? SkyPixel(x, y) : FloorPixel(x, y);
  ScatterStars(p);
  Letter(p, creditsFont, "BRISEN", kWidth / 2, 22, 9, 6);
  Letter(p, creditsFont, "gifloader", kWidth - 80, kHeight - 44, 2, 2);
  return p;
}

}  // namespace gifloader_artwork
