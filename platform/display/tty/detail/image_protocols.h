#pragma once
// Pictures in the terminal's own pixels, for terminals that draw images: the kitty graphics
// protocol and DEC sixels. Found out without a question the terminal might not answer: kitty's
// from the environment, sixels from the terminal's reply to the device attributes query that
// every VT100-compatible terminal answers.
#include <string>
#include <string_view>

#include "platform/vga/vga.h"

namespace tty {

enum class ImageProtocol { None, Kitty, Sixel };

struct ImageEnvironment {
  std::string_view term, termProgram, kittyWindowId, tmux;
};
// Kitty graphics where the terminal is one that speaks them, unless tmux stands between (it would
// not pass them on).
bool KittyGraphics(const ImageEnvironment& environment);

// The device attributes query, and whether a reply's parameters ("?62;4;22") list sixel graphics (4).
constexpr std::string_view kDeviceAttributesQuery = "\x1b[c";
bool RepliesSixel(std::string_view parameters);

// The frame as a kitty image shown over `columns` x `rows` cells from the cursor (the terminal
// scales it), replacing the one shown before; compressed.
void AppendKittyImage(const vga::Frame& frame, int columns, int rows, std::string& out);
// Removes every kitty image.
constexpr std::string_view kKittyDeleteAll = "\x1b_Ga=d,q=2\x1b\\";

// The frame scaled to `width` x `height` pixels (nearest pixel) as a sixel image at the cursor.
void AppendSixelImage(const vga::Frame& frame, int width, int height, std::string& out);

}  // namespace tty
