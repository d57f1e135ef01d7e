#pragma once
// libpng's write set-up and clean-up around the caller's part of a PNG (its header, palette and
// rows), for the shots and the batch exporter alike.
#include <png.h>

#include <cstdio>
#include <functional>

namespace headless {

// `write` sets the header, writes the info and the rows; libpng reports errors by longjmp out of
// it, so nothing in it may need a destructor. False when libpng failed; it prints nothing.
bool EncodePng(FILE* file, const std::function<void(png_structp png, png_infop info)>& write);

}  // namespace headless
