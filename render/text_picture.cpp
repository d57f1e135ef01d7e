/*
 * Gathers each row's escapes and glyphs in one string and writes it whole, so a failed write ends
 * the picture at that row.
 */
#include "render/text_picture.h"

#include <string>

#include "platform/display/common/colour_escape.h"
#include "platform/display/common/cp437.h"

namespace render {

bool WriteText(const CellPicture& picture, const Drawing& drawing, FILE* out) {
  std::string text;
  for (int row = 0; row < picture.Rows(); ++row) {
    text.clear();
    const uint8_t* cells = picture.Row(row);
    // Colour indices are never negative, so the first cell of each row writes its colours, as it
    // must after the reset that ended the row above.
    int shownForeground = -1, shownBackground = -1;
    for (int column = 0; column < kColumns; ++column) {
      CellColours colours = ColoursOf(cells[column * 2 + 1], drawing.ice);
      if (colours.foreground != shownForeground || colours.background != shownBackground) {
        text += "\x1b[0";
        display::AppendTrueColour(display::ColourLayer::Foreground, picture.palette[colours.foreground], text);
        display::AppendTrueColour(display::ColourLayer::Background, picture.palette[colours.background], text);
        text += "m";
        shownForeground = colours.foreground;
        shownBackground = colours.background;
      }
      cp437::AppendUtf8(cells[column * 2], text);
    }
    text += "\x1b[0m\n";
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) return false;
  }
  // A write may only have reached the stream's buffer, so a full disk can show first at this
  // flush.
  return std::fflush(out) == 0 && !std::ferror(out);
}

}  // namespace render
