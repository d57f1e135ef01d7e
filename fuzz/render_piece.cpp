// brisen-render's drawing of one piece, from memory: the first bytes' check, the watched view,
// the rows kept as they scroll off, the cuts at the height limit and at an overlong line.
#include <span>

#include "render/piece_render.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static render::CellPicture picture;  // its rows' storage kept from input to input
  render::PieceOptions options{size % 2 ? 50 : 25, size % 3 == 0};
  render::RenderBytes(std::span(data, size), options, picture);
  return 0;
}
