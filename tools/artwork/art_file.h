#pragma once
// Writing art files the way text-art editors do: ANSI with CR LF lines, colour changes and cursor
// moves, or Avatar with its ^V commands and ^Y repeats.
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/artwork/canvas.h"

namespace artwork {

class AnsiArt {
 public:
  AnsiArt& Colour(int attr);
  AnsiArt& Text(std::string_view text);
  AnsiArt& NewLine();
  AnsiArt& MoveTo(int row, int col);
  AnsiArt& Up(int n);
  AnsiArt& Down(int n);
  AnsiArt& Right(int n);
  AnsiArt& Left(int n);
  AnsiArt& Clear();
  // Rows of a canvas as lines: trailing blanks dropped, long blank runs skipped with a cursor move,
  // no line break after a row that fills column 80 (the cursor has wrapped already) nor after the
  // last row (a break there would scroll a screen-sized piece).
  AnsiArt& Rows(const Canvas& canvas, int fromRow, int toRow);
  // The file, ending on a reset so the next file starts in the standard colours.
  std::string Finish();

 private:
  std::string bytes_;
  int attr_ = 7;
};

class AvatarArt {
 public:
  AvatarArt& Colour(int attr);                     // ^V ^A
  AvatarArt& Text(std::string_view text);
  AvatarArt& Repeat(uint8_t ch, int count);        // ^Y
  AvatarArt& Pattern(std::string_view pattern, int count);  // ^V ^Y
  AvatarArt& MoveTo(int row, int col);             // ^V ^H
  AvatarArt& ClearToEnd();                         // ^V ^G
  // From the cursor over lines more rows and cols more columns: filled with ch (^V ^M) or blank (^V ^L).
  AvatarArt& FillArea(int attr, uint8_t ch, int lines, int cols);
  AvatarArt& ClearArea(int attr, int lines, int cols);
  AvatarArt& Clear();                              // ^L
  AvatarArt& NewLine();
  std::string Finish() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace artwork
