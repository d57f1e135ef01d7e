/*
 * Holds what the picture generators share: a blank canvas and a dither pattern that repeats every
 * four pixels both ways.
 */
#include "tools/pictures/picture.h"

namespace pictures {

Picture Canvas(int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  p.pixels.assign(size_t(width) * size_t(height), 0);
  return p;
}

double Dither(int x, int y) {
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (kBayer[y & 3][x & 3] + 0.5) / 16.0;
}

}  // namespace pictures
