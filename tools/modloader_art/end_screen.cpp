/*
 * Composes a text-mode page on a Canvas and flattens it to bytes. Quotation, Logo and
 * Advertisement each draw on rows of their own, and MakeEndScreen then walks the canvas from the
 * top left, writing the character and then the attribute of each cell.
 */
#include "tools/modloader_art/end_screen.h"

#include <vector>

#include "tools/artwork/canvas.h"
#include "tools/artwork/logo_letters.h"
#include "tools/artwork/palette.h"

namespace modloader_art {
namespace {

using namespace artwork;

constexpr int kLogoRow = 7;
// The logo's doubled top and bottom strokes lose one pixel row each to fit nine text rows.
constexpr size_t kDroppedRows[] = {2, 17};

void Quotation(Canvas& canvas) {
  canvas.Text(2, 9, "\"We are such stuff", Attr(kGrey));
  canvas.Text(3, 9, "As dreams are made on, and our little life", Attr(kGrey));
  canvas.Text(4, 9, "Is rounded with a sleep.\"", Attr(kGrey));
  canvas.Text(5, 45, "\xc4\xc4 The Tempest, Act IV", Attr(kDarkGrey));
}

void Logo(Canvas& canvas) {
  std::vector<std::string> rows;
  const std::vector<std::string> logo = LogoWord("BRISEN", 2);
  // Leaving out two mask rows must bring the rest down to 18, two for each text row of the
  // picture.
  for (size_t r = 0; r < logo.size(); ++r)
    if (r != kDroppedRows[0] && r != kDroppedRows[1]) rows.push_back(logo[r]);
  PixelPicture picture(9);
  const int left = (kColumns - int(rows[0].size())) / 2;
  // One shade for each text row: pixel rows 8 and 9 both take shades[4]. A mask taller than 18
  // rows would read past the end.
  const int shades[] = {kWhite, kLightCyan, kLightCyan, kCyan, kCyan, kLightBlue, kLightBlue, kBlue, kBlue};
  StampMask(picture, rows, left, 0, [&](int, int y) { return shades[y / 2]; });
  PaintPixels(canvas, picture, kLogoRow);
  canvas.Text(15, left + int(rows[0].size()) + 2, "\xfa brsn", Attr(kDarkGrey));
}

void Advertisement(Canvas& canvas) {
  const uint8_t frame = Attr(kBlue), label = Attr(kLightCyan), text = Attr(kGrey), bright = Attr(kWhite);
  // The corners and 58 dashes make 60 columns, 11 to 70, so the side bars below stand at 11 and
  // 70. A change of width must be made here, in the bars and in the bottom line.
  canvas.Text(17, 11, "\xda" + std::string(58, '\xc4') + "\xbf", frame);
  for (int row = 18; row <= 20; ++row) {
    canvas.Put(row, 11, 0xB3, frame, true);
    canvas.Put(row, 70, 0xB3, frame, true);
  }
  canvas.Text(18, 14, "THE BRISEN BOARD", bright);
  canvas.Text(18, 33, "\xfa", frame);
  canvas.Text(18, 35, "text art, music disks, loaders", text);
  canvas.Text(19, 14, "node 1", label);
  canvas.Text(19, 21, "+1 555 0134", text);
  canvas.Text(19, 35, "node 2", label);
  canvas.Text(19, 42, "+1 555 0135", text);
  canvas.Text(19, 56, "14.4k v.32bis", text);
  canvas.Text(20, 14, "every Brisen release first, ANSI groups welcome", text);
  canvas.Text(21, 11, "\xc0" + std::string(58, '\xc4') + "\xd9", frame);
}

}  // namespace

std::string MakeEndScreen() {
  Canvas canvas;
  Quotation(canvas);
  Logo(canvas);
  Advertisement(canvas);
  std::string bytes;
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kColumns; ++col) {
      const Cell& cell = canvas.At(row, col);
      // Cells nobody drew still give two bytes, a grey blank, because a cell's place in the output
      // is its only address.
      bytes += char(cell.set ? cell.ch : ' ');
      bytes += char(cell.set ? cell.attr : Attr(kGrey));
    }
  return bytes;
}

}  // namespace modloader_art
