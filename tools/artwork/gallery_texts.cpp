/*
 * Builds three plain texts of the demo gallery as byte strings: a directory listing, a poem and a
 * wave pattern. The text functions pass their lines to one shared helper, which adds the DOS line
 * ends, so the literals carry none of their own. Nothing is kept between calls and no file is
 * touched; the caller gets the whole text by value.
 */
#include <string_view>
#include <vector>

#include "tools/artwork/gallery_pieces.h"

namespace artwork {

namespace {

// An empty entry becomes a bare CR LF, which is a blank line. The last line gets its line end too,
// and an empty list gives an empty string.
std::string DosLines(const std::vector<std::string_view>& lines) {
  std::string text;
  // The inner append returns text itself, so the line end lands on the same string: "ab" adds four
  // bytes.
  for (std::string_view line : lines) (text += line) += "\r\n";
  return text;
}

}  // namespace

// The names are literals, so a renamed piece must be changed here by hand. The doubled backslash
// is one character, which keeps that description in line with the others, after 16 characters.
std::string ReadmeText() {
  return DosLines({
      "BrisenView 2.O demo gallery",
      "===========================",
      "",
      "Every piece in this directory was drawn by Brisen for this release.",
      "",
      "  BRISEN.ANS    the group's logo, shaded blocks",
      "  SUNSET.ANS    sky and sea; the stars are set with cursor moves",
      "  CITY.AVT      a skyline in Avatar: repeats, patterns, moves",
      "  SCROLLER.ANS  a helix three hundred lines tall",
      "  GROUP.BRV     who we are",
      "  POEM.LIT      a few lines for the modem age",
      "  WAVES.ASC     plain ascii, no colour at all",
      "  MINIS\\        two small pieces",
      "  AURORA.GIF    northern lights over a lake (8-bit palette)",
      "  PLASMA.GIF    a plasma behind our name (6-bit palette)",
      "",
      "Tag files with Space (or F7 by extension) and press Enter to view them",
      "one after another. F3 picks the view mode, F6 and the arrow keys set",
      "the modem-speed delay, F1 tells the rest.",
      "",
      "F5 picks the resolution for pictures: at 640x480 both show whole.",
  });
}

std::string PoemText() {
  return DosLines({
      "    the line is slow tonight",
      "    and every colour waits its turn:",
      "    a block, a shade, a blinking cursor,",
      "    the picture growing row by row",
      "    at twenty-four hundred baud.",
      "",
      "    we drew it in the dark",
      "    with half a screen of memory",
      "    and all of the night;",
      "    you watch it land",
      "    one character at a time.",
      "",
      "                              -- brisen, 1994",
  });
}

std::string WavesText() {
  return DosLines({
      "",
      "          .-``-.            .-``-.            .-``-.            .-``-.",
      "       .-`      `-.      .-`      `-.      .-`      `-.      .-`      `-.",
      "    .-`            `-..-`            `-..-`            `-..-`            `",
      "  ~~    ~~~~    ~~    ~~~~    ~~    ~~~~    ~~    ~~~~    ~~    ~~~~    ~~",
      "    ~~~~    ~~~~    ~~~~    ~~~~    ~~~~    ~~~~    ~~~~    ~~~~    ~~~~",
      "  ~    ~~    ~    ~~    ~    ~~    ~    ~~    ~    ~~    ~    ~~    ~   ",
      "",
      "                         w a v e s   --   brisen",
  });
}

}  // namespace artwork
