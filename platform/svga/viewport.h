#pragma once
// The kit's clipping rectangle, shared by its line and picture drawing.
#include "platform/vga/vga.h"

namespace svga {

const vga::ClipRect& Viewport();

}  // namespace svga
