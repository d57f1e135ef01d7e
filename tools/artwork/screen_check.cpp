/*
 * Replays a built-in screen on a grid of cells and reports where it leaves the narrow set of ANSI
 * sequences allowed here. CheckScreen first tests how the text is cut into pieces, then joins
 * them, runs the result through Interpreter and hands the finished cells to the format's own
 * region check. The steps append to one Problems list and go on after an error, so a single run
 * can report faults of each kind.
 */
#include "tools/artwork/screen_check.h"

#include <algorithm>
#include <array>

namespace artwork {

namespace {

constexpr uint8_t kEsc = 27;
// ANSI and the PC swap the bits for red and blue: ANSI 31 is index 1 and gives PC colour 4, red.
constexpr std::array<int, 8> kAnsiToPc = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr uint8_t kClearAttr = 3;  // what a clear of a hidden page leaves

// Bytes the interpreter acts on instead of drawing (and NUL, which has no place in a text).
bool IsControl(uint8_t b) {
  constexpr std::array<uint8_t, 10> controls = {0, 7, 8, 9, 10, 12, 13, 22, 25, 27};
  return std::find(controls.begin(), controls.end(), b) != controls.end();
}

// A leading zero is refused, so "0" itself fails and Colour has to accept it separately. The limit
// of three digits keeps std::stoi from overflowing.
bool IsPlainNumber(std::string_view text) {
  if (text.empty() || text.size() > 3 || text[0] == '0') return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string_view> SplitParams(std::string_view params) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = params.find(';', start);
    // At the last part end is npos, and the huge length makes substr take the rest. Empty parts
    // are kept: "1;;4" gives three, and Colour rejects the middle one.
    parts.push_back(params.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Pieces form a chain: each but the last must end by saving the cursor, and each but the first
// must begin by restoring it. A single piece needs neither.
void CheckStructure(const std::vector<std::string>& pieces, const ScreenFormat& format, Problems& problems) {
  const std::string name = format.fileName;
  if (static_cast<int>(pieces.size()) != format.pieces)
    problems.push_back(name + ": " + std::to_string(pieces.size()) + " pieces, not " + std::to_string(format.pieces));
  size_t total = 0;
  const std::string save = kSaveCursor, restore = kRestoreCursor;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string& piece = pieces[i];
    const std::string where = name + " piece " + std::to_string(i + 1);
    total += piece.size();
    if (piece.size() > kMaxPieceBytes)
      problems.push_back(where + ": " + std::to_string(piece.size()) + " bytes, more than " +
                         std::to_string(kMaxPieceBytes));
    // The seam sequences are trimmed off this view once found, so that the search below meets just
    // those that stand elsewhere.
    std::string_view body = piece;
    const bool last = i + 1 == pieces.size();
    if (i > 0) {
      if (body.substr(0, restore.size()) != restore)
        problems.push_back(where + ": does not begin with ESC [ u");
      else
        body.remove_prefix(restore.size());
    }
    if (!last) {
      if (body.size() < save.size() || body.substr(body.size() - save.size()) != save)
        problems.push_back(where + ": does not end with ESC [ s");
      else
        body.remove_suffix(save.size());
    }
    if (body.find(save) != std::string_view::npos || body.find(restore) != std::string_view::npos)
      problems.push_back(where + ": saves or restores the cursor away from a seam");
  }
  // The total includes the save and restore sequences at the seams.
  if (static_cast<int>(total) != format.size)
    problems.push_back(name + ": " + std::to_string(total) + " bytes joined, not " + std::to_string(format.size));
}

struct Interpreter {
  Simulation& sim;
  const ScreenFormat& format;
  Problems& problems;
  int row = 1, col = 1, savedRow = 1, savedCol = 1;
  int attr = 7;
  // Becomes true at a parameter 0. Until then the colour would depend on what was on before, so
  // drawing is reported.
  bool attrKnown = false;

  std::string Where(size_t offset) const {
    return std::string(format.fileName) + " at byte " + std::to_string(offset);
  }

  void Colour(std::string_view params, size_t offset) {
    if (params.empty()) {
      problems.push_back(Where(offset) + ": ESC [ m without a parameter");
      return;
    }
    for (std::string_view part : SplitParams(params)) {
      const int value = IsPlainNumber(part) ? std::stoi(std::string(part)) : (part == "0" ? 0 : -1);
      if (value == 0) {
        attr = 7, attrKnown = true;
      } else if (value == 1) {
        attr |= 8;
      } else if (value >= 30 && value <= 37) {
        // The mask keeps the bright bit, so order counts: "0;1;31" goes 7, 15, then 8 | 4 = 12,
        // light red. Just a 0 takes brightness away again.
        attr = (attr & 0xF8) | kAnsiToPc[value - 30];
      } else if (value >= 40 && value <= 47) {
        attr = (attr & 0x8F) | kAnsiToPc[value - 40] << 4;
      } else {
        problems.push_back(Where(offset) + ": colour parameter \"" + std::string(part) + "\" not allowed");
      }
    }
  }

  // A case returns once it has dealt with its sequence; a break leads to the shared "not allowed"
  // message at the end.
  void Sequence(std::string_view params, char final, size_t offset) {
    switch (final) {
      case 'm': Colour(params, offset); return;
      case 'J':
        if (params != "2") break;
        // A clear is accepted just as the first bytes of a format that clears. It marks the cells
        // unwritten again, so cleared cells do not count as drawn.
        if (!format.clears || offset != 0) {
          problems.push_back(Where(offset) + ": clears the screen where it may not");
          return;
        }
        for (auto& line : sim.cells) line.fill({' ', kClearAttr, false});
        row = col = 1;
        return;
      case 'H': {
        const size_t semicolon = params.find(';');
        // Just the form "row;1" passes, for instance "12;1". Row 0 cannot get through, because
        // IsPlainNumber refuses it.
        if (semicolon == std::string_view::npos || params.substr(semicolon + 1) != "1" ||
            !IsPlainNumber(params.substr(0, semicolon)))
          break;
        const int target = std::stoi(std::string(params.substr(0, semicolon)));
        if (target > format.windowBottom) {
          problems.push_back(Where(offset) + ": moves to row " + std::to_string(target) + " below the window");
          return;
        }
        row = target, col = 1;
        return;
      }
      case 'C':
        if (!IsPlainNumber(params)) break;
        // Stops at the right edge and stays on its row: from column 78, a move by 5 ends in column
        // 80.
        col = std::min(kColumns, col + std::stoi(std::string(params)));
        return;
      case 's':
        if (!params.empty()) break;
        savedRow = row, savedCol = col;
        return;
      case 'u':
        if (!params.empty()) break;
        row = savedRow, col = savedCol;
        return;
      default: break;
    }
    problems.push_back(Where(offset) + ": sequence ESC [ " + std::string(params) + " " + final + " not allowed");
  }

  void Character(uint8_t b, size_t offset) {
    if (!attrKnown) problems.push_back(Where(offset) + ": draws before it sets its colour");
    // The cell is neither stored nor passed, so the cursor stays there and further characters are
    // reported too. This keeps row from going below the window and the index below within it.
    if (row == format.windowBottom && col == kColumns) {
      problems.push_back(Where(offset) + ": writes the window's last cell, which scrolls the window");
      return;
    }
    sim.cells[row - 1][col - 1] = {b, static_cast<uint8_t>(attr), true};
    // The wrap comes right after column 80, so a full row needs no line end and a move right after
    // it counts from column 1 of the next row.
    if (++col > kColumns) col = 1, ++row;
  }

  void Run(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
      const uint8_t b = static_cast<uint8_t>(text[i]);
      if (b == kEsc) {
        if (i + 1 >= text.size() || text[i + 1] != '[') {
          problems.push_back(Where(i) + ": ESC without [");
          ++i;
          continue;
        }
        // Takes digits and semicolons; the byte after them is the final one that names the
        // sequence.
        size_t end = i + 2;
        while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == ';')) ++end;
        if (end >= text.size()) {
          problems.push_back(Where(i) + ": unfinished sequence at the end");
          return;
        }
        Sequence(text.substr(i + 2, end - i - 2), text[end], i);
        i = end + 1;
        continue;
      }
      // A control byte is reported and then skipped, without moving the cursor.
      if (IsControl(b))
        problems.push_back(Where(i) + ": control byte " + std::to_string(b));
      else
        Character(b, i);
      ++i;
    }
  }
};

}  // namespace

std::string Simulation::Text(int row, int col, int count) const {
  std::string text;
  // Stops at column 80, so the result may be shorter than count. Unwritten cells come out as
  // spaces.
  for (int c = col; c < col + count && c <= kColumns; ++c) text += static_cast<char>(At(row, c).ch);
  return text;
}

Simulation Simulate(std::string_view joined, const ScreenFormat& format, Problems& problems) {
  Simulation sim;
  for (auto& line : sim.cells) line.fill({' ', kClearAttr, false});
  if (format.clears && joined.substr(0, 4) != "\x1b[2J")
    problems.push_back(std::string(format.fileName) + ": does not begin with ESC [ 2 J");
  Interpreter{sim, format, problems}.Run(joined);
  return sim;
}

Problems CheckScreen(const std::vector<std::string>& pieces, const ScreenFormat& format) {
  Problems problems;
  CheckStructure(pieces, format, problems);
  std::string joined;
  // The pieces are replayed as one text because colour, position and saved cursor carry over from
  // one to the next.
  for (const std::string& piece : pieces) joined += piece;
  const Simulation sim = Simulate(joined, format, problems);
  format.checkRegions(sim, problems);
  return problems;
}

}  // namespace artwork
