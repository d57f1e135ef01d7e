#include "viewer/viewing/idle_saver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/pc/host.h"
#include "platform/runtime/random.h"
#include "platform/svga/svga.h"
#include "platform/time/clock.h"
#include "viewer/state/video_info.h"
#include "viewer/viewing/keyboard_mouse.h"

namespace {

constexpr int kTrail = 150;
// The colour in ten-thousandths, as the original's four-decimal fixed-point type held it.
constexpr int32_t kColourScale = 10000;
constexpr int32_t kFirstColour = 32 * kColourScale, kLastColour = 55 * kColourScale;
constexpr int32_t kColourStep = 800;  // 0.08
// "Full speed" as a 486 with a fast SuperVGA ran it: one frame per millisecond of machine time,
// drawn ten at a time (a display shows 70 pictures a second), with a sleep between the groups, so
// the saver costs next to nothing in a window.
constexpr timing::Micros kFrameMicros = 1000;
constexpr int kFramesPerWake = 10;
// A frame erases the line drawn kTrail - 1 frames before it: the last kTrail - 1 frames drew every
// lit pixel, and the kTrail - 1 before them the lines those frames erased.
constexpr int kReplayed = kTrail - 1;
constexpr int kHistory = 2 * kTrail;

// The largest mode the GIF resolution list allows; any other count keeps the text mode.
struct SaverMode {
  int16_t gifModeCount;
  int16_t (*set)();
  int16_t maxX, maxY;
};
const SaverMode kSaverModes[] = {
    {5, SvgaMode1024x768, 1023, 767}, {4, SvgaMode800x600, 799, 599}, {2, SvgaMode640x480, 639, 479}};

struct Point {
  int16_t x = 0, y = 0;
};
struct Line {
  Point a, b;
};
struct DrawnLine {
  Line line;
  int16_t colour = 0;
};

int16_t RandomCoordinate(int16_t extent) { return int16_t(std::floor(float(extent) * runtime::Rnd())) + 1; }

// A step turns after the move that took the coordinate past its extent or below 2.
void Move(int16_t& value, int16_t& step, int16_t extent) {
  value = int16_t(value + step);
  if (value > extent || value < 2) step = int16_t(-step);
}

int16_t NearestColour(int32_t colour) { return int16_t((colour + kColourScale / 2) / kColourScale); }

void Draw(const Line& line, int16_t colour) { SvgaDrawLine(1, colour, line.a.x, line.a.y, line.b.x, line.b.y); }

// The frame whose line is history[age] (1: the newest): the trail's oldest line then erased, its
// own drawn.
void DrawFrame(const DrawnLine* history, int age) {
  Draw(history[age + kTrail - 1].line, 0);
  Draw(history[age].line, history[age].colour);
}

// The screen as the frames up to the newest left it, from a clear one (the mode set cleared it
// when the saver began): the last kReplayed frames again, oldest first, as no pixel that they
// leave alone is lit.
void Rebuild(const DrawnLine* history, int frames) {
  SvgaFillScreen(0);
  for (int age = std::min(frames, kReplayed); age >= 1; --age) DrawFrame(history, age);
}

}  // namespace

void IdleSaver() {
  int16_t maxX = 0, maxY = 0;
  for (const SaverMode& mode : kSaverModes) {
    if (mode.gifModeCount != gifModeCount) continue;
    mode.set();
    maxX = mode.maxX;
    maxY = mode.maxY;
  }
  DrawnLine history[kHistory + 1] = {};  // 1 newest .. kTrail the oldest of the trail .. older
  Line now;
  now.a.x = RandomCoordinate(maxX);
  now.a.y = RandomCoordinate(maxY);
  now.b.x = RandomCoordinate(maxX);
  now.b.y = RandomCoordinate(maxY);
  int16_t dx1 = 1, dy1 = 1, dx2 = -1, dy2 = -1;
  int32_t colour = kFirstColour;
  timing::Micros next = timing::Now();
  bool behind = false;  // frames were left undrawn
  for (int frame = 1;; ++frame) {
    for (int k = kHistory; k >= 2; --k) history[k] = history[k - 1];
    history[1] = {now, NearestColour(colour)};
    // A frame that nothing looks at before the next group of frames is left undrawn (a headless
    // run whose next step is far off); the screen is rebuilt for the first frame that is seen.
    if (host::UnwatchedUntil() > next + kFramesPerWake * kFrameMicros) {
      behind = true;
    } else if (behind) {
      Rebuild(history, frame);
      behind = false;
    } else {
      DrawFrame(history, 1);
    }
    colour += kColourStep;
    if (colour > kLastColour) colour = kFirstColour;
    Move(now.a.x, dx1, maxX);
    Move(now.a.y, dy1, maxY);
    Move(now.b.x, dx2, maxX);
    Move(now.b.y, dy2, maxY);
    // The frame was work: the key poll goes on without resting, the pace is the frame clock's.
    timing::MarkBusy();
    if (!ReadKeyOrClick().empty()) break;
    if (frame % kFramesPerWake == 0) {
      next += kFramesPerWake * kFrameMicros;
      timing::SleepUntil(next);
    }
  }
  SvgaTextMode();
  SvgaSetBiosMode(3);
}
