/*
 * Turns the set cells of a canvas into ANSI text of an exact byte size, cut into pieces.
 * Encoder::Run collects the cells with the equivalent ways of writing each, picks the cheapest
 * colours by a shortest path, writes tokens, pads them and splits them. Each step reads what the
 * one before left in the members, so the order is fixed. A failure is reported as a message in the
 * result, with no pieces.
 */
#include "tools/artwork/ansi_encoder.h"

#include <algorithm>
#include <array>
#include <limits>

#include "tools/artwork/palette.h"
#include "tools/artwork/sgr.h"

namespace artwork {

namespace {

// Attributes 0 to 127 plus one state for kUnknownAttr, which is used as an index into the same
// tables.
constexpr int kStates = 129;
constexpr int kAnyColour = -1;
constexpr int kPlainAttr = 7;

int Fg(int attr) { return attr & 15; }
// The mask leaves three bits, so a background is 0 to 7: attribute 0x1E has foreground 14 on
// background 1.
int Bg(int attr) { return attr >> 4 & 7; }

// Holds the length in bytes of every colour change. The search asks for these at each cell, so
// they are worked out once.
struct SgrTable {
  std::array<std::array<uint8_t, 128>, kStates> cost{};
  SgrTable() {
    for (int from = 0; from < kStates; ++from)
      for (int to = 0; to < 128; ++to) cost[from][to] = static_cast<uint8_t>(SgrChange(from, to).size());
  }
};

// One way of writing a cell; fg or bg kAnyColour when that colour does not show.
struct Choice {
  uint8_t ch;
  int fg, bg;
};

// The ways of writing a loose block cell that all look alike, by its top and bottom colour.
std::vector<Choice> Alternatives(const Cell& cell) {
  const int fg = Fg(cell.attr), bg = Bg(cell.attr);
  if (cell.exact) return {{cell.ch, fg, bg}};
  int top = -1, bottom = -1;
  switch (cell.ch) {
    case ' ': top = bottom = bg; break;
    case kFullBlock: top = bottom = fg; break;
    case kUpperHalf: top = fg, bottom = bg; break;
    case kLowerHalf: top = bg, bottom = fg; break;
    default: return {{cell.ch, fg, bg}};
  }
  std::vector<Choice> choices;
  if (top == bottom) {
    // A blank shows only its background, which can't hold colours 8 to 15. The full block has no
    // such limit and is always offered.
    if (top < 8) choices.push_back({' ', kAnyColour, top});
    choices.push_back({kFullBlock, top, kAnyColour});
  } else {
    // Attribute 0x14 on a lower half means top 1 and bottom 4, which an upper half with foreground
    // 1 on background 4 shows as well. One of the two colours comes from a background and is below
    // 8, so at least one choice remains.
    if (bottom < 8) choices.push_back({kUpperHalf, top, bottom});
    if (top < 8) choices.push_back({kLowerHalf, bottom, top});
  }
  return choices;
}

struct Position {
  int row, col;
};

// What a token needs for padding: the cursor and colour in force where it stands.
struct Token {
  enum Kind { Print, Colour, Move, RightMove, Clear } kind;
  std::string text;
  Position cursor{1, 1};
  int attr = kUnknownAttr;
  int cells = 0;   // RightMove: cells skipped
  int target = 0;  // Colour: the attribute it selects
};

int Digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }
// Must agree with RightMoveText: escape, bracket, digits and C make 5 bytes for a skip of 12. A
// skip of 0 writes no token.
int RightMoveBytes(int n) { return n == 0 ? 0 : 3 + Digits(n); }
std::string RightMoveText(int n) { return "\x1b[" + std::to_string(n) + "C"; }

// Keeps references to the canvas and the format, so both must outlive it. The vectors only grow
// from their empty start, so one object serves one Run.
class Encoder {
 public:
  Encoder(const Canvas& canvas, const ScreenFormat& format) : canvas_(canvas), format_(format) {}

  EncodedScreen Run() {
    EncodedScreen result;
    if (!CollectCells(result.error)) return result;
    if (format_.clears) tokens_.push_back({Token::Clear, "\x1b[2J"});
    ChooseColours();
    EmitCells();
    // Each cut costs a save and a restore, and sizeof also counts the closing zero byte. Split
    // reckons with three bytes for each sequence, so three pieces spend 2 * 6 = 12 bytes here.
    const int seams = (format_.pieces - 1) * (sizeof(kSaveCursor) - 1 + sizeof(kRestoreCursor) - 1);
    int deficit = format_.size - seams - ContentBytes();
    if (deficit < 0) {
      result.error = std::string(format_.fileName) + ": " + std::to_string(-deficit) + " bytes over its size";
      return result;
    }
    // Pad lowers the deficit by what it managed to add. Anything left is an error, because the
    // size must be met exactly.
    Pad(deficit);
    if (deficit > 0) {
      result.error = std::string(format_.fileName) + ": " + std::to_string(deficit) + " bytes short, no room to pad";
      return result;
    }
    Split(result);
    return result;
  }

 private:
  bool CollectCells(std::string& error) {
    for (int row = 1; row <= kRows; ++row)
      for (int col = 1; col <= kColumns; ++col) {
        const Cell& cell = canvas_.At(row, col);
        if (!cell.set) continue;
        // After a clear, a loose blank on black needs no bytes.
        if (format_.clears && !cell.exact && cell.ch == ' ' && Bg(cell.attr) == 0) continue;
        // Printing in the last column of the bottom row would push the cursor past the window.
        // With a bottom of 25, (25, 79) is allowed and (25, 80) is refused.
        if (row > format_.windowBottom || (row == format_.windowBottom && col == kColumns)) {
          error = std::string(format_.fileName) + ": cell (" + std::to_string(row) + ", " + std::to_string(col) +
                  ") lies where the interpreter would scroll";
          return false;
        }
        positions_.push_back({row, col});
        choices_.push_back(Alternatives(cell));
      }
    return true;
  }

  // Cheapest colour changes over the whole screen: a shortest path over (cell, attribute).
  void ChooseColours() {
    static const SgrTable sgr;
    constexpr int kInfinite = std::numeric_limits<int>::max() / 2;
    const size_t n = positions_.size();
    // cost[i][a] is the fewest bytes that write the first i cells and leave attribute a in force.
    std::vector<std::array<int, kStates>> cost(n + 1);
    struct Step {
      int16_t previous = -1;
      uint8_t ch = 0;
    };
    std::vector<std::array<Step, kStates>> back(n + 1);
    for (auto& c : cost) c.fill(kInfinite);
    cost[0][kUnknownAttr] = 0;
    for (size_t i = 0; i < n; ++i) {
      for (int from = 0; from < kStates; ++from) {
        if (cost[i][from] >= kInfinite) continue;
        for (const Choice& choice : choices_[i]) {
          // A colour that does not show stays open: a full block allows all 8 backgrounds and a
          // blank all 16 foregrounds. A cell can thus already take on a colour that a later one
          // needs.
          for (int to = 0; to < 128; ++to) {
            if ((choice.fg != kAnyColour && Fg(to) != choice.fg) || (choice.bg != kAnyColour && Bg(to) != choice.bg))
              continue;
            // The 1 is the character itself.
            const int total = cost[i][from] + sgr.cost[from][to] + 1;
            if (total < cost[i + 1][to]) {
              cost[i + 1][to] = total;
              back[i + 1][to] = {static_cast<int16_t>(from), choice.ch};
            }
          }
        }
      }
    }
    chosenAttr_.assign(n, 0);
    chosenChar_.assign(n, 0);
    int state = static_cast<int>(std::min_element(cost[n].begin(), cost[n].end()) - cost[n].begin());
    // Walks back from the cheapest final state. Entry i describes the step that wrote cell i - 1,
    // so its character is read before the state changes to the previous one.
    for (size_t i = n; i > 0; --i) {
      chosenAttr_[i - 1] = state;
      chosenChar_[i - 1] = back[i][state].ch;
      state = back[i][state].previous;
    }
  }

  void EmitCells() {
    Position cursor{1, 1};
    int attr = kUnknownAttr;
    for (size_t i = 0; i < positions_.size(); ++i) {
      const Position target = positions_[i];
      // A jump goes to column 1 and leaves the rest to a right move: from (3, 10) to (5, 20) it
      // writes ESC[5;1H and ESC[19C. Pad can then fill that skip with blanks.
      if (target.row != cursor.row || target.col < cursor.col) {
        tokens_.push_back({Token::Move, "\x1b[" + std::to_string(target.row) + ";1H", cursor, attr});
        cursor = {target.row, 1};
      }
      if (target.col > cursor.col) {
        const int n = target.col - cursor.col;
        tokens_.push_back({Token::RightMove, RightMoveText(n), cursor, attr, n});
        cursor.col = target.col;
      }
      const std::string colour = SgrChange(attr, chosenAttr_[i]);
      if (!colour.empty()) tokens_.push_back({Token::Colour, colour, cursor, attr, 0, chosenAttr_[i]});
      attr = chosenAttr_[i];
      tokens_.push_back({Token::Print, std::string(1, static_cast<char>(chosenChar_[i])), cursor, attr});
      // Column 80 wraps, so a cell at the start of the next row needs no move.
      cursor = target.col < kColumns ? Position{target.row, target.col + 1} : Position{target.row + 1, 1};
    }
    // A screen hands the interpreter back in plain light grey, so that whatever is drawn next
    // without colours of its own (plain text in the scroll-back view) does not take the art's last one.
    if (attr != kPlainAttr) tokens_.push_back({Token::Colour, "\x1b[0m", cursor, attr, 0, kPlainAttr});
  }

  int ContentBytes() const {
    int total = 0;
    for (const Token& token : tokens_) total += static_cast<int>(token.text.size());
    return total;
  }

  // Pads without changing what the screen shows: colour changes written out in full (a reset and
  // every colour) take the bulk, blanks over untouched cells where the background is black the
  // rest, first at the end of a row before a jump to another, then in a skip to the right.
  void Pad(int& deficit) {
    auto blackBackground = [](const Token& token) { return token.attr != kUnknownAttr && Bg(token.attr) == 0; };
    auto rowRoom = [this](const Token& token) {
      // From column 70 there is room for 10 blanks up to column 79. Column 80 counts only above
      // the window's bottom row, where filling it does not scroll.
      return kColumns - token.cursor.col + (token.cursor.row < format_.windowBottom ? 1 : 0);
    };
    auto skipAdded = [](const Token& token, int blanks) {
      // Turning 4 cells of a 12-cell skip into blanks gives 4 + 4 bytes instead of 5, so 3 are
      // added. For skips under 4 cells the result can be negative.
      return blanks + RightMoveBytes(token.cells - blanks) - RightMoveBytes(token.cells);
    };
    int blankRoom = 0;
    for (const Token& token : tokens_) {
      if (!blackBackground(token)) continue;
      if (token.kind == Token::Move) blankRoom += rowRoom(token);
      if (token.kind == Token::RightMove) blankRoom += skipAdded(token, token.cells);
    }
    for (Token& token : tokens_) {
      // Colours are lengthened only while the blanks alone could not cover the deficit.
      if (token.kind != Token::Colour || deficit <= blankRoom) continue;
      const std::string full = FullSgr(token.target);
      const int added = static_cast<int>(full.size() - token.text.size());
      if (added > 0 && added <= deficit) token.text = full, deficit -= added;
    }
    std::vector<Token> padded;
    auto blanks = [&padded](int count, const Token& at) {
      for (int i = 0; i < count; ++i) padded.push_back({Token::Print, " ", at.cursor, at.attr});
    };
    for (const Token& token : tokens_) {
      if (token.kind == Token::Move && blackBackground(token) && deficit > 0) {
        const int count = std::min(deficit, rowRoom(token));
        blanks(count, token);
        deficit -= count;
      }
      padded.push_back(token);
    }
    tokens_ = std::move(padded);
    padded.clear();
    for (const Token& token : tokens_) {
      if (token.kind == Token::RightMove && blackBackground(token) && deficit > 0) {
        // Starts from the whole skip and lowers the count until the gain is positive and fits.
        // With 12 cells and a deficit of 5, all 12 would add 7 and 11 would add 10; 6 blanks plus
        // ESC[6C add exactly 5.
        int count = token.cells;
        while (count > 0 && (skipAdded(token, count) > deficit || skipAdded(token, count) <= 0)) --count;
        if (count > 0) {
          blanks(count, token);
          deficit -= skipAdded(token, count);
          const int rest = token.cells - count;
          if (rest > 0) padded.push_back({Token::RightMove, RightMoveText(rest), token.cursor, token.attr, rest});
          continue;
        }
      }
      padded.push_back(token);
    }
    tokens_ = std::move(padded);
  }

  // Cuts the tokens into the format's pieces, each as close to an even share as the tokens allow.
  void Split(EncodedScreen& result) const {
    const int n = format_.pieces;
    const int total = ContentBytes();
    size_t next = 0;
    int consumed = 0;
    for (int i = 0; i < n; ++i) {
      const int seamBytes = (i > 0 ? 3 : 0) + (i < n - 1 ? 3 : 0);
      const int limit = kMaxPieceBytes - seamBytes;
      // Rounded end of an even share: 1000 bytes in 3 pieces end near 333, 667 and 1000.
      const int idealEnd = i == n - 1 ? total : static_cast<int>((static_cast<long>(i + 1) * total + n / 2) / n);
      std::string piece = i > 0 ? kRestoreCursor : "";
      int length = 0;
      while (next < tokens_.size()) {
        const int size = static_cast<int>(tokens_[next].text.size());
        // Tokens are taken whole, so no escape sequence is cut in two. The first token of a piece
        // is accepted whatever its size, which keeps the loop moving.
        if (length > 0 && (length + size > limit || (i < n - 1 && consumed + size > idealEnd))) break;
        piece += tokens_[next].text;
        length += size;
        consumed += size;
        ++next;
      }
      // The next piece opens with the restore and so carries on at this cursor position.
      if (i < n - 1) piece += kSaveCursor;
      result.pieces.push_back(piece);
    }
    if (next < tokens_.size()) {
      result.pieces.clear();
      result.error = std::string(format_.fileName) + ": does not fit in its pieces";
    }
  }

  const Canvas& canvas_;
  const ScreenFormat& format_;
  // Entry i of this vector and the three after it belongs to the same collected cell; tokens_ has
  // its own numbering.
  std::vector<Position> positions_;
  std::vector<std::vector<Choice>> choices_;
  std::vector<int> chosenAttr_;
  std::vector<uint8_t> chosenChar_;
  std::vector<Token> tokens_;
};

}  // namespace

EncodedScreen EncodeScreen(const Canvas& canvas, const ScreenFormat& format) { return Encoder(canvas, format).Run(); }

}  // namespace artwork
