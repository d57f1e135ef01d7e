#pragma once
// A cell picture as UTF-8 text for terminals and diffs: each cell its code page 437 glyph, its
// colours as 24-bit escapes (written when they change), each row ended by a reset and a newline.
// The terminal backend's WriteLines (tty/screen_writer.h) is another writer on purpose: it writes
// for the terminal in front of it (its colour depth, only the colours that show, CR LF), where
// this file is read later on any terminal and in diffs, so it is always 24-bit and every change
// restates both colours after a reset. They share the escape (display/common/colour_escape.h) and the
// glyphs (display/cp437.h).
#include <cstdio>

#include "render/cell_picture.h"

namespace render {

bool WriteText(const CellPicture& picture, const Drawing& drawing, FILE* out);

}  // namespace render
