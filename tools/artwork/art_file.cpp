/*
 * Builds ANSI and Avatar art by appending bytes to a string, with calls that chain because each
 * returns the object. AnsiArt tracks the attribute in force and writes only the change to a new
 * one, so colour sequences passed through Text would leave attr_ out of step. AvatarArt tracks
 * nothing and writes its command arguments as single bytes.
 */
#include "tools/artwork/art_file.h"

#include <stdexcept>

#include "tools/artwork/sgr.h"

namespace artwork {

namespace {

constexpr char kAvatar = 22, kRepeat = 25, kFormFeed = 12;

std::string Csi(int n, char final) { return "\x1b[" + std::to_string(n) + final; }

// The foreground does not show on a blank: attribute 0x0F counts as blank, 0x10 does not.
bool IsBlank(const Cell& cell) { return !cell.set || (cell.ch == ' ' && (cell.attr & 0x70) == 0); }

}  // namespace

AnsiArt& AnsiArt::Colour(int attr) {
  bytes_ += SgrChange(attr_, attr);
  attr_ = attr;
  return *this;
}

AnsiArt& AnsiArt::Text(std::string_view text) {
  bytes_ += text;
  return *this;
}

AnsiArt& AnsiArt::NewLine() { return Text("\r\n"); }

AnsiArt& AnsiArt::MoveTo(int row, int col) {
  bytes_ += "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
  return *this;
}

AnsiArt& AnsiArt::Up(int n) { return Text(Csi(n, 'A')); }
AnsiArt& AnsiArt::Down(int n) { return Text(Csi(n, 'B')); }
AnsiArt& AnsiArt::Right(int n) { return Text(Csi(n, 'C')); }
AnsiArt& AnsiArt::Left(int n) { return Text(Csi(n, 'D')); }

AnsiArt& AnsiArt::Clear() {
  // The colour comes first because terminals may clear with the current background.
  Colour(7);
  return Text("\x1b[2J");
}

// Counts columns from 1, so the cursor must stand at the start of a line on entry.
AnsiArt& AnsiArt::Rows(const Canvas& canvas, int fromRow, int toRow) {
  for (int row = fromRow; row <= toRow; ++row) {
    int last = kColumns;
    while (last > 0 && IsBlank(canvas.At(row, last))) --last;
    for (int col = 1; col <= last;) {
      int run = 0;
      while (col + run <= last && IsBlank(canvas.At(row, col + run))) ++run;
      // ESC[4C takes four bytes, as many as four blanks. Shorter runs are cheaper as spaces.
      if (run >= 4) {
        Right(run);
        col += run;
        continue;
      }
      const Cell& cell = canvas.At(row, col);
      if (IsBlank(cell)) {
        // A space would show the background still in force, so it is dropped and the foreground
        // kept: 0x1E becomes 0x0E.
        if ((attr_ & 0x70) != 0) Colour(attr_ & 0x0F);
        Text(" ");
      } else {
        Colour(cell.attr);
        Text(std::string(1, static_cast<char>(cell.ch)));
      }
      ++col;
    }
    if (row < toRow && last < kColumns) NewLine();
  }
  return *this;
}

std::string AnsiArt::Finish() {
  attr_ = 7;
  return bytes_ + "\x1b[0m";
}

AvatarArt& AvatarArt::Colour(int attr) {
  // Added as a list of characters, so attribute 0 still goes in as a byte.
  bytes_ += {kAvatar, 1, static_cast<char>(attr)};
  return *this;
}

AvatarArt& AvatarArt::Text(std::string_view text) {
  for (char c : text)
    if (c == kAvatar || c == kRepeat) throw std::logic_error("Avatar text holds a command byte");
  bytes_ += text;
  return *this;
}

AvatarArt& AvatarArt::Repeat(uint8_t ch, int count) {
  while (count > 0) {
    // The count has to fit one byte: 600 goes out as 255, 255 and 90. A count of 0 or less writes
    // nothing.
    const int part = count > 255 ? 255 : count;
    bytes_ += {kRepeat, static_cast<char>(ch), static_cast<char>(part)};
    count -= part;
  }
  return *this;
}

AvatarArt& AvatarArt::Pattern(std::string_view pattern, int count) {
  if (pattern.empty() || pattern.size() > 255 || count < 1 || count > 255)
    throw std::logic_error("Avatar pattern out of range");
  // Both length and count are single bytes, hence the limits above. "ab" three times becomes 22,
  // 25, 2, a, b, 3.
  bytes_ += {kAvatar, kRepeat, static_cast<char>(pattern.size())};
  bytes_ += pattern;
  bytes_ += static_cast<char>(count);
  return *this;
}

AvatarArt& AvatarArt::MoveTo(int row, int col) {
  bytes_ += {kAvatar, 8, static_cast<char>(row), static_cast<char>(col)};
  return *this;
}

AvatarArt& AvatarArt::ClearToEnd() {
  bytes_ += {kAvatar, 7};
  return *this;
}

AvatarArt& AvatarArt::FillArea(int attr, uint8_t ch, int lines, int cols) {
  bytes_ += {kAvatar, 13, static_cast<char>(attr), static_cast<char>(ch), static_cast<char>(lines),
             static_cast<char>(cols)};
  return *this;
}

AvatarArt& AvatarArt::ClearArea(int attr, int lines, int cols) {
  bytes_ += {kAvatar, 12, static_cast<char>(attr), static_cast<char>(lines), static_cast<char>(cols)};
  return *this;
}

AvatarArt& AvatarArt::Clear() {
  bytes_ += kFormFeed;
  return *this;
}

AvatarArt& AvatarArt::NewLine() { return Text("\r\n"); }

}  // namespace artwork
