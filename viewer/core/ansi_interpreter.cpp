#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/bios/video_screen.h"
#include "viewer/core/avatar_codes.h"
#include "viewer/core/bios_data.h"
#include "viewer/core/byte_dispatcher.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_renderer.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/text_cells.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"

InterpreterState interp;

namespace screen_renderer {

int32_t CellOffset(int16_t col, int16_t row) {
  const ScreenState& s = screenState;
  return (int32_t(col) - 1) * 2 + (int32_t(row) - 1) * s.rowBytes + s.pageOffset;
}

void NextLine() {
  ScreenState& s = screenState;
  if (++s.cursorRow > s.winBottom) {
    s.cursorRow = s.winBottom;
    LineOverflowScroll();
  }
}

void BlankCursorRow(int16_t from, int16_t to) {
  const ScreenState& s = screenState;
  text_cells::Fill(uint16_t(s.videoSeg), CellOffset(from, s.cursorRow), to - from + 1, ' ', uint8_t(s.textAttr));
}

}  // namespace screen_renderer

namespace {

using screen_renderer::CellOffset;

bool DelayApplies() { return settings.delayLevel > 1 && delayActive == 1; }

// The byte stored at the cursor and the cursor one cell on: whether it wrapped to the next line
// (UpdateCursor is then due; otherwise only the tracked location).
template <void (*kNextLine)() = screen_renderer::NextLine>
bool StoreAndAdvance(uint8_t b) {
  ScreenState& s = screenState;
  text_cells::Put(uint16_t(s.videoSeg), s.cellOffset, b, uint8_t(s.textAttr));
  s.cellOffset = int16_t(s.cellOffset + 2);
  if (++s.cursorCol <= s.winRight) return false;
  s.cursorCol = s.winLeft;
  kNextLine();
  return true;
}

void PlaceByte(uint8_t b) {
  ScreenState& s = screenState;
  if (DelayApplies()) WaitRetraces(int16_t(settings.delayLevel - 1));
  uint16_t segment = uint16_t(s.videoSeg);
  if (interp.insertMode) text_cells::Move(segment, s.cellOffset, s.cellOffset + 2, s.winRight - s.cursorCol);
  if (StoreAndAdvance(b))
    UpdateCursor();
  else if (s.trackCursor)
    MoveHardwareCursor(int16_t(s.cellOffset / 2));
}

// What the text state does with each byte: RenderString takes the common ones in a loop of its
// own; every other byte goes through TextByte.
enum class TextClass : uint8_t { kPrintable, kLineEnd, kEscape, kAvatar, kOther };
constexpr std::array<TextClass, 256> kTextClasses = [] {
  std::array<TextClass, 256> classes{};
  for (size_t b = 0; b < classes.size(); ++b)
    if (byte_dispatcher::ActsInText(uint8_t(b))) classes[b] = TextClass::kOther;
  classes[avatar::kCommandIntroducer] = classes[avatar::kRepeatIntroducer] = TextClass::kAvatar;
  classes['\r'] = classes['\n'] = TextClass::kLineEnd;
  classes[27] = TextClass::kEscape;
  return classes;
}();
bool IsControl(char b) { return kTextClasses[uint8_t(b)] != TextClass::kPrintable; }

// While RenderString takes common bytes, the cursor's hardware side waits: nothing sees it until
// they end (no delay, no observer), and one update then leaves what each of them would have.
struct CursorOwed {
  bool update = false;    // UpdateCursor's shape and location
  bool location = false;  // the tracked location alone
};
CursorOwed cursorOwed;

void PayCursor() {
  if (cursorOwed.update) {
    UpdateCursorHardware();
  } else if (cursorOwed.location && screenState.trackCursor) {
    MoveHardwareCursor(int16_t(screenState.cellOffset / 2));
  }
  cursorOwed = {};
}

// While RenderString takes common bytes, a line feed at the window's bottom turns its rows in
// place instead of moving them: the row that leaves is blanked and stands for the new bottom row,
// and the rows are put in order once when the common bytes end (or before anything that reads
// or moves them otherwise). A file of many lines then moves its window once, not once a line.
// Only where the BIOS scroll moves whole rows of the page that the cells are written to, all in
// text memory, and no watcher wants each row as it leaves.
class TurnedRows {
 public:
  // Cursor row `row`'s cells lie this many bytes past where they stand in order.
  int32_t Shift(int16_t row) const {
    unsigned from = unsigned(row - top_), to = from + turned_;
    if (from >= rows_) return 0;
    if (to >= rows_) to -= rows_;
    return (int32_t(to) - int32_t(from)) * rowBytes_;
  }
  // `lines` line-overflow scrolls.
  [[gnu::noinline]] void Scroll(int lines) {
    if (!Usable()) return LineOverflowScrolls(lines);
    const ScreenState& s = screenState;
    int32_t first = CellOffset(s.winLeft, s.winTop);
    rows_ = unsigned(s.winBottom - s.winTop + 1);
    top_ = s.winTop;
    rowBytes_ = s.rowBytes;
    if (unsigned(lines) >= rows_) {
      turned_ = 0;
      lines = int(rows_);
    }
    for (int i = 0; i < lines; ++i) {
      unsigned row = turned_ + unsigned(i);
      if (row >= rows_) row -= rows_;
      text_cells::Fill(uint16_t(s.videoSeg), first + int32_t(row) * rowBytes_, s.winRight, ' ', uint8_t(s.textAttr));
    }
    turned_ += unsigned(lines);
    if (turned_ >= rows_) turned_ -= rows_;
  }
  // The rows in order again, the cursor's cell with them.
  void Settle() {
    if (turned_ != 0) PutInOrder();
  }
  // Asked again each time RenderString takes common bytes: what the rows can do stays meanwhile.
  void Forget() { usable_ = Usability::kUnknown; }

 private:
  enum class Usability : uint8_t { kUnknown, kNo, kYes };
  bool Usable() {
    if (usable_ == Usability::kUnknown) usable_ = Allowed() ? Usability::kYes : Usability::kNo;
    return usable_ == Usability::kYes;
  }
  static bool Allowed() {
    namespace screen = bios::screen;
    const ScreenState& s = screenState;
    if (topRowLeaving || screen::Graphics()) return false;
    int columns = screen::Columns();
    if (s.winLeft != 1 || s.winRight != columns || s.rowBytes != 2 * columns || s.winTop < 1 ||
        s.winTop > s.winBottom || s.winBottom > screen::Rows())
      return false;
    uint32_t available = 0;
    uint8_t* page = screen::PageCells(screen::ActivePage(), available);
    int32_t first = CellOffset(1, 1);
    return text_cells::Inside(first, s.winBottom * columns) &&
           page == text_cells::At(uint16_t(s.videoSeg), first);
  }
  [[gnu::noinline]] void PutInOrder() {
    ScreenState& s = screenState;
    s.cellOffset = int16_t(s.cellOffset - Shift(s.cursorRow));
    uint8_t* first = text_cells::At(uint16_t(s.videoSeg), CellOffset(s.winLeft, s.winTop));
    size_t bytes = size_t(rows_) * size_t(rowBytes_), ahead = size_t(turned_) * size_t(rowBytes_);
    // Three block moves: a byte-wise rotation would cost more than the scrolls it replaces.
    static std::array<uint8_t, text_cells::kTextBytes> aside;
    std::memcpy(aside.data(), first, ahead);
    std::memmove(first, first + ahead, bytes - ahead);
    std::memcpy(first + bytes - ahead, aside.data(), ahead);
    turned_ = 0;
  }
  // The window's row top_ + i stands in row top_ + (i + turned_) % rows_; the window's height
  // and rows as the last turn found them.
  unsigned turned_ = 0, rows_ = 0;
  int16_t top_ = 0, rowBytes_ = 0;
  Usability usable_ = Usability::kUnknown;
};
TurnedRows turnedRows;

// With the rows in order (as the Avatar codes have them, for which they are put in order).
void OweCursorUpdateInOrder() {
  UpdateCellOffset();
  cursorOwed.update = true;
}

void OweCursorUpdate() {
  OweCursorUpdateInOrder();
  screenState.cellOffset = int16_t(screenState.cellOffset + turnedRows.Shift(screenState.cursorRow));
}

// NextLine as the common bytes take it: with the rows turned where they can be.
void NextLineTurning() {
  ScreenState& s = screenState;
  if (++s.cursorRow > s.winBottom) {
    s.cursorRow = s.winBottom;
    turnedRows.Scroll(1);
  }
}

// The byte that wraps, or one near the end of text memory: out of the common bytes' loop.
[[gnu::noinline]] size_t PlaceAlone(uint8_t b) {
  if (StoreAndAdvance<NextLineTurning>(b))
    OweCursorUpdate();
  else
    cursorOwed.location = true;
  return 1;
}

// A run of printable bytes that ends before the window's right edge is stored in one go; the
// cells and the cursor end as they would byte by byte. The byte that wraps goes alone.
size_t PlaceRun(std::string_view text) {
  ScreenState& s = screenState;
  size_t room = s.cursorCol < s.winRight ? std::min(text.size(), size_t(s.winRight - s.cursorCol)) : 0;
  if (room == 0 || !text_cells::Inside(s.cellOffset, int32_t(room))) return PlaceAlone(uint8_t(text.front()));
  uint8_t* cell = text_cells::At(uint16_t(s.videoSeg), s.cellOffset);
  uint16_t attr = uint16_t(s.textAttr << 8);
  size_t n = 0;
  // Eight cells at a time as one wide store: the run's bytes up to the first below 32 (where all
  // the controls are) as words (character low, attribute high, as the text page holds them),
  // the cells past its end as they were. Art's runs are short: the one store replaces a loop
  // whose end could not be foreseen.
  using Bytes = uint8_t __attribute__((vector_size(8)));
  using Words = uint16_t __attribute__((vector_size(16)));
  constexpr uint64_t kOnes = 0x0101010101010101, kHighBits = 0x8080808080808080;
  constexpr Words kLanes = {0, 1, 2, 3, 4, 5, 6, 7};
  // Near the window's edge too: the cells past it are stored as they were.
  bool wide = text_cells::Inside(s.cellOffset, int32_t(room + 7));
  for (size_t stored = 8; wide && stored == 8 && n < room && n + 8 <= text.size(); n += stored) {
    uint64_t eight;
    std::memcpy(&eight, text.data() + n, 8);
    uint64_t below = (eight - 32 * kOnes) & ~eight & kHighBits;
    stored = std::min(below ? size_t(std::countr_zero(below)) / 8 : 8, room - n);
    Bytes bytes;
    Words before;
    std::memcpy(&bytes, &eight, 8);
    std::memcpy(&before, cell + 2 * n, 16);
    Words words = __builtin_convertvector(bytes, Words) | attr;
    Words placed = kLanes < uint16_t(stored);
    words = (words & placed) | (before & ~placed);
    std::memcpy(cell + 2 * n, &words, 16);
  }
  for (; n < room && !IsControl(text[n]); ++n) {
    uint16_t word = uint16_t(uint8_t(text[n]) | attr);
    std::memcpy(cell + 2 * n, &word, 2);
  }
  s.cellOffset = int16_t(s.cellOffset + 2 * n);
  s.cursorCol = int16_t(s.cursorCol + n);
  cursorOwed.location = true;
  return n;
}

// Line feeds at the start of text, with the CRs before and between them: how many bytes, up to
// the last LF (0 for CRs alone, whose column is set all the same). Those that take the cursor
// past the window's bottom scroll it once by their count.
size_t TakeLineFeeds(std::string_view text) {
  ScreenState& s = screenState;
  size_t taken = 0;
  int feeds = 0;
  // A CR past the last LF is left for the loop, which sets the column all the same.
  bool carriageReturn = false;
  for (size_t i = 0; i < text.size() && (text[i] == '\n' || text[i] == '\r'); ++i) {
    if (text[i] == '\r') {
      carriageReturn = true;
      continue;
    }
    ++feeds;
    taken = i + 1;
  }
  if (carriageReturn) s.cursorCol = s.winLeft;
  int free = std::max(0, s.winBottom - s.cursorRow);
  if (feeds <= free) {
    s.cursorRow = int16_t(s.cursorRow + feeds);
  } else {
    s.cursorRow = s.winBottom;
    turnedRows.Scroll(feeds - free);
  }
  OweCursorUpdate();
  return taken;
}

// ESC [ u restores a position saved under another window, or by another renderer; it is held
// inside the page, so that the output that follows stays in the page.
void RestoreSavedPosition() {
  ScreenState& s = screenState;
  int16_t columns = int16_t(std::max(1, s.rowBytes / 2));
  int16_t rows = int16_t(bios_data::Byte(bda::kRowsMinusOne) + 1);
  s.cursorCol = std::clamp<int16_t>(s.savedCol, 1, columns);
  s.cursorRow = std::clamp<int16_t>(s.savedRow, 1, rows);
}

}  // namespace

void ScreenRenderer::TextByte(uint8_t b) {
  ScreenState& s = screenState;
  switch (b) {
    case 7:
      byte_dispatcher::SoundBell();
      return;
    case 8:
      if (s.cursorCol > s.winLeft) {
        --s.cursorCol;
        text_cells::Put(uint16_t(s.videoSeg), CellOffset(s.cursorCol, s.cursorRow), ' ', uint8_t(s.textAttr));
        UpdateCursor();
      }
      return;
    case 9:
      s.cursorCol = std::min<int16_t>(int16_t(s.cursorCol / 8 * 8 + 8), s.winRight);
      UpdateCursor();
      return;
    case 10:
      screen_renderer::NextLine();
      UpdateCursor();
      return;
    case 12:
      s.textAttr = 3;
      ClearWindow();
      return;
    case 13:
      s.cursorCol = s.winLeft;
      UpdateCursor();
      return;
    default:
      if (!byte_dispatcher::BeginAvatarOrEscape(interp, b)) PlaceByte(b);
  }
}

namespace {

// ESC [ ... m on textAttr.
void SelectRendition() {
  ScreenState& s = screenState;
  s.textAttr = SelectGraphicRendition(interp.csi, s.textAttr, ansiToPc, !s.isMono);
}

enum class FinalDone { kNotAFinal, kActed, kCursorMoved };

// A final byte's action on the cursor, the screen and the attribute; UpdateCursor is left to the
// caller when the cursor moved.
FinalDone ActOnFinal(uint8_t b) {
  ScreenState& s = screenState;
  CsiParameterSet& csi = interp.csi;
  switch (b) {
    case 'H':
    case 'f': {
      int16_t n = StoreCsiParameter(csi);
      s.cursorRow = std::min<int16_t>(int16_t(n + s.winTop - 1), s.winBottom);
      s.cursorCol = std::min<int16_t>(int16_t(SecondCsiParameter(csi) + s.winLeft - 1), s.winRight);
      break;
    }
    case 'A':
      s.cursorRow = std::max<int16_t>(int16_t(s.cursorRow - StoreCsiParameter(csi)), s.winTop);
      break;
    case 'B':
      s.cursorRow = std::min<int16_t>(int16_t(s.cursorRow + StoreCsiParameter(csi)), s.winBottom);
      break;
    case 'C':
      s.cursorCol = std::min<int16_t>(int16_t(s.cursorCol + StoreCsiParameter(csi)), s.winRight);
      break;
    case 'D':
      s.cursorCol = std::max<int16_t>(int16_t(s.cursorCol - StoreCsiParameter(csi)), s.winLeft);
      break;
    case 's':
      s.savedCol = s.cursorCol;
      s.savedRow = s.cursorRow;
      return FinalDone::kActed;
    case 'u':
      RestoreSavedPosition();
      break;
    case 'J':
      turnedRows.Settle();
      ClearWindow();
      return FinalDone::kActed;
    case 'K':
      turnedRows.Settle();
      screen_renderer::BlankCursorRow(s.cursorCol, s.winRight);
      return FinalDone::kActed;
    case 'm':
      SelectRendition();
      return FinalDone::kActed;
    case 'n':  // a cursor report: nothing asks the viewer for one, so none is composed
      return FinalDone::kActed;
    default:
      return FinalDone::kNotAFinal;
  }
  return FinalDone::kCursorMoved;
}

// An escape sequence at the start of text, from its ESC to its final, taken in one go as the
// byte-by-byte path takes it: how many bytes, the final included; the byte that cancels one
// (a letter that is no final, a digit past the limit) is left for the text state. 0 when the
// sequence does not end within the text or goes on as music: the byte path takes it then.
size_t TakeWholeSequence(std::string_view text) {
  if (text.size() < 3 || text[1] != '[') return 0;
  size_t n = 2 + StartCsiOver(interp.csi, text.substr(2));
  if (n == text.size() || text[n] == 'M') return 0;
  interp.avtState = avt_state::kNone;  // as the ESC leaves it
  uint8_t final = uint8_t(text[n]);
  if (final >= '0' && final <= '9') return n;
  // SGR first: more than half of the art's sequences.
  if (final == 'm') {
    SelectRendition();
    return n + 1;
  }
  switch (ActOnFinal(final)) {
    case FinalDone::kNotAFinal:
      return n;
    case FinalDone::kCursorMoved:
      OweCursorUpdate();
      break;
    case FinalDone::kActed:
      break;
  }
  return n + 1;
}

// An Avatar code whole at the start of text, taken in one go as the byte-by-byte path takes it:
// a ^Y character repeat, or a ^V command with its operands. 0 for none: a pattern repeat (its
// expansion goes through RenderByte), insert mode on (the common bytes need it off), a ^V before
// no command, a code that goes on past the text.
// Out of line: rare in ANSI art, whose loop it would crowd.
[[gnu::noinline]] size_t TakeWholeAvatarCode(std::string_view text) {
  turnedRows.Settle();
  int16_t command = avatar::kCharacterRepeat;
  size_t operandsAt = 1, operands = 2;
  if (uint8_t(text[0]) == avatar::kCommandIntroducer) {
    if (text.size() < 2) return 0;
    uint8_t c = uint8_t(text[1]);
    int kind = c < byte_dispatcher::kAvatarOperands.size() ? byte_dispatcher::kAvatarOperands[c] : 0;
    if (kind == 0 || c == avatar::kPatternRepeat || c == avatar::kInsertModeOn) return 0;
    interp.insertMode = 0;
    if (kind < 0) {
      interp.avtState = avt_state::kNone;
      interp.avtOperands.clear();
      if (screen_renderer::ActOnAvatarCommand(c)) OweCursorUpdateInOrder();
      return 2;
    }
    command = c;
    operandsAt = 2;
    operands = size_t(kind);
  }
  if (text.size() < operandsAt + operands) return 0;
  interp.avtOperands.assign(text.data() + operandsAt, operands);
  interp.avtState = avt_state::kNone;
  interp.avtCommand = command;
  screen_renderer::ActOnAvatarOperands(command);
  OweCursorUpdateInOrder();
  return operandsAt + operands;
}

// The text state's common bytes, as many as follow one another at the start of text: printable
// runs, CR, LF, whole escape sequences and Avatar codes, with the cursor's hardware side paid
// once at the end. They need the text state without an output delay or insert mode, and keep it
// so.
size_t TakeCommonBytes(std::string_view text) {
  turnedRows.Forget();
  size_t at = 0;
  // Tested in the order art most often has them: a sequence, the text it colours, a line end.
  while (at < text.size()) {
    std::string_view rest(text.data() + at, text.size() - at);
    // The ESC by its value, not its class: the test that art's mix makes hardest to foresee is
    // settled a table look-up sooner.
    TextClass what = kTextClasses[uint8_t(rest.front())];
    if (rest.front() == 27) {
      size_t taken = TakeWholeSequence(rest);
      if (taken == 0) break;
      at += taken;
    } else if (what == TextClass::kPrintable) {
      at += PlaceRun(rest);
    } else if (what == TextClass::kLineEnd) {
      // A CR that no LF follows has its column set all the same.
      at += std::max<size_t>(TakeLineFeeds(rest), 1);
    } else if (what == TextClass::kAvatar) {
      size_t taken = TakeWholeAvatarCode(rest);
      if (taken == 0) break;
      at += taken;
    } else {
      break;
    }
  }
  turnedRows.Settle();
  PayCursor();
  return at;
}

}  // namespace

bool ScreenRenderer::CsiFinal(uint8_t b) {
  FinalDone done = ActOnFinal(b);
  if (done == FinalDone::kCursorMoved) UpdateCursor();
  return done != FinalDone::kNotAFinal;
}

void RenderByte(uint8_t b) { byte_dispatcher::Dispatch<ScreenRenderer>(b); }

bool InsideAvatarCode() { return byte_dispatcher::InsideAvatarCode(interp); }

void RenderOwnScreen(std::string_view screen) {
  interp.parseState = parse_state::kText;
  interp.musicState = music_state::kNone;
  interp.avtState = avt_state::kNone;
  interp.avtOperands.clear();
  interp.avtPattern.clear();
  interp.insertMode = 0;
  RefillExpansionBudget();
  RenderString(screen);
}

// The calls of this file fold into it: for the bytes of an escape sequence a call costs more
// than their work. It starts on a cache line of its own: where its loops fall otherwise moved
// with the size of the code before it, and its speed by a few percent.
[[gnu::flatten, gnu::aligned(64)]] void RenderString(std::string_view text) {
  while (!text.empty()) {
    size_t taken = 0;
    if (interp.parseState != parse_state::kText) {
      if (byte_dispatcher::InsideAvatarCode(interp))
        taken = byte_dispatcher::TakeAvatarOperands<ScreenRenderer>(text);
      else
        taken = byte_dispatcher::TakeCsi<ScreenRenderer>(text);
    } else if (!interp.insertMode && !DelayApplies()) {
      taken = TakeCommonBytes(text);
    }
    if (taken == 0) {
      RenderByte(uint8_t(text.front()));
      taken = 1;
    }
    text.remove_prefix(taken);
  }
}
