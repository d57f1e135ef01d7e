#include "platform/display/tty/tty_display.h"

#include <SDL2/SDL_hints.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "platform/bios/data_area.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/mouse.h"
#include "platform/display/sdl/audio_output.h"
#include "platform/display/tty/cell_grid.h"
#include "platform/display/tty/key_decoder.h"
#include "platform/display/tty/screen_writer.h"
#include "platform/display/tty/terminal_session.h"
#include "platform/machine/machine.h"
#include "platform/machine/memory.h"
#include "platform/sound/sound.h"

namespace tty {
namespace {

using Clock = std::chrono::steady_clock;

// Bytes of a key sequence come together; an Esc that nothing follows this long is the Esc key.
constexpr auto kEscTimeout = std::chrono::milliseconds(50);
// Speaker notes come faster than a bell can sound; one bell at most this often.
constexpr auto kBellInterval = std::chrono::milliseconds(100);
constexpr int kLeastColumns = 80, kLeastRows = 25;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

struct Cursor {
  bool shown = false, block = false;
  int column = 0, row = 0;
  bool operator==(const Cursor&) const = default;
};

class Terminal final : public host::Display {
 public:
  explicit Terminal(std::string programName);
  ~Terminal() override;

  void Present(const vga::Frame& frame) override;
  void Pump() override;
  bool HasPointer() const override { return true; }

 private:
  void Draw(const vga::Frame& frame);
  void Redraw();
  void ShowTooSmall(int columns, int rows);
  void Handle(const InputEvent& event);
  void MovePointer(int column, int row);
  void RingForSpeaker();

  std::string programName_;
  ColourDepth depth_;
  bool cursorShapes_;  // the Linux console has its own way of setting them
  int columns_ = 0, rows_ = 0;
  bool tooSmall_ = false;
  Grid shown_, wanted_;
  Cursor cursor_;
  std::optional<Cursor> terminalCursor_;  // what the terminal's cursor shows; unknown at first
  sdl::Rect pictureDots_;                 // where the pointer's cells lie, in dots
  KeyDecoder keys_;
  Clock::time_point lastInput_;
  std::vector<InputEvent> events_;
  std::array<bool, 2> pressedThisPump_{};
  std::optional<sdl::AudioOutput> audio_;
  size_t tonesHeard_ = 0;
  Clock::time_point lastBell_;
  std::string out_;
};

Terminal::Terminal(std::string programName)
    : programName_(std::move(programName)),
      depth_(ChooseDepth(Environment("COLORTERM"), Environment("TERM"))),
      cursorShapes_(Environment("TERM") != "linux") {
  session::Size(columns_, rows_);
  // Ctrl+C belongs to the run harness, which ends the program cleanly.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  audio_.emplace();
}

Terminal::~Terminal() {
  std::string lastScreen;
  vga::TextCells text;
  if (!tooSmall_ && vga::ReadTextCells(text)) WriteLines({text.columns, text.rows, std::move(text.cells)}, depth_, lastScreen);
  audio_.reset();
  session::Close(lastScreen);
}

void Terminal::Present(const vga::Frame& frame) { Draw(frame); }

void Terminal::Draw(const vga::Frame& frame) {
  vga::TextCells text;
  bool textMode = vga::ReadTextCells(text);
  int needColumns = std::max(kLeastColumns, text.columns), needRows = std::max(kLeastRows, text.rows);
  if (columns_ < needColumns || rows_ < needRows) {
    ShowTooSmall(needColumns, needRows);
    return;
  }
  tooSmall_ = false;
  Cursor cursor;
  if (textMode) {
    wanted_ = {text.columns, text.rows, std::move(text.cells)};
    pictureDots_ = {0, 0, text.columns, text.rows * 2};
    cursor = {text.cursorShown, text.cursorBlock, text.cursorColumn, text.cursorRow};
  } else {
    HalfBlocks(frame, columns_, rows_, wanted_);
    pictureDots_ = PictureDots(frame.width, frame.height, columns_, rows_);
  }

  out_.clear();
  WriteChanges(shown_, wanted_, depth_, out_);
  bool drew = !out_.empty();
  if (!drew && terminalCursor_ == cursor) return;
  // The cursor is hidden while cells are drawn, so that it never flickers across the screen.
  if (drew && (!terminalCursor_ || terminalCursor_->shown)) out_.insert(0, "\x1b[?25l");
  if (cursor.shown) {
    out_ += "\x1b[" + std::to_string(cursor.row + 1) + ';' + std::to_string(cursor.column + 1) + 'H';
    if (cursorShapes_ && (!terminalCursor_ || terminalCursor_->block != cursor.block || !terminalCursor_->shown))
      out_ += cursor.block ? "\x1b[1 q" : "\x1b[3 q";  // blinking, as the VGA's does
    out_ += "\x1b[?25h";
  } else if (!drew && terminalCursor_ && terminalCursor_->shown) {
    out_ += "\x1b[?25l";
  }
  terminalCursor_ = cursor;
  session::Write(out_);
}

void Terminal::Redraw() {
  session::Size(columns_, rows_);
  shown_ = {};
  terminalCursor_.reset();
  vga::Frame frame;
  if (vga::InGraphicsMode()) vga::RenderFrame(frame);
  Draw(frame);
}

void Terminal::ShowTooSmall(int needColumns, int needRows) {
  tooSmall_ = true;
  shown_ = {};
  terminalCursor_.reset();
  std::string message = "\x1b[0m\x1b[2J\x1b[?25l\x1b[1;1HThe terminal is too small.\r\n" + programName_ + " needs " +
                        std::to_string(needColumns) + "x" + std::to_string(needRows) + ", this one is " +
                        std::to_string(columns_) + "x" + std::to_string(rows_) + ".\r\nPlease make it larger.";
  session::Write(message);
}

void Terminal::Pump() {
  std::string bytes;
  if (!session::Read(bytes)) machine::End(0);  // hung up: nobody is left to see the program
  Clock::time_point now = Clock::now();
  events_.clear();
  if (!bytes.empty()) {
    keys_.Feed(bytes, events_);
    lastInput_ = now;
  } else if (keys_.Waiting() && now - lastInput_ >= kEscTimeout) {
    keys_.Flush(events_);
  }
  bool redraw = session::TakeRedraw();
  for (const InputEvent& event : events_) {
    if (event.kind == InputEvent::Redraw)
      redraw = true;
    else
      Handle(event);
  }
  pressedThisPump_ = {};
  if (redraw) Redraw();
  RingForSpeaker();
}

void Terminal::Handle(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Key:
      bios::PushKey(event.key);
      break;
    case InputEvent::PointerMove:
      MovePointer(event.column, event.row);
      break;
    case InputEvent::Button:
      MovePointer(event.column, event.row);
      // A click that comes and goes within one pump would be unseen by a program that polls the
      // buttons: the driver keeps it pressed until a status call has reported it.
      if (!event.down && pressedThisPump_[size_t(event.button)])
        mouse::HostClick(event.button);
      else
        mouse::HostButton(event.button, event.down);
      pressedThisPump_[size_t(event.button)] = event.down;
      break;
    case InputEvent::Redraw:
      break;
  }
}

// From the terminal's cell to the driver's: the text grid as the BIOS counts it, over the picture.
void Terminal::MovePointer(int column, int row) {
  int gridColumns = mem::PeekWord(bda::kSegment, bda::kColumns);
  int gridRows = mem::Peek(bda::kSegment, bda::kRowsMinusOne) + 1;
  sdl::Cell cell = sdl::CellAt(column, row * 2 + 1, pictureDots_, gridColumns > 0 ? gridColumns : 80, gridRows);
  mouse::HostMoveToCell(cell.col, cell.row);
}

void Terminal::RingForSpeaker() {
  const std::vector<sound::ToneRecord>& tones = sound::TonesPlayed();
  if (tones.size() < tonesHeard_) tonesHeard_ = 0;  // the machine was reset
  bool sounded = false;
  for (size_t i = tonesHeard_; i < tones.size(); ++i) sounded = sounded || (tones[i].hz > 0 && tones[i].duration > 0);
  tonesHeard_ = tones.size();
  if (!sounded || (audio_ && audio_->Playing())) return;
  Clock::time_point now = Clock::now();
  if (now - lastBell_ < kBellInterval) return;
  lastBell_ = now;
  session::Write("\a");
}

}  // namespace

std::unique_ptr<host::Display> OpenTerminal(const std::string& programName) {
  if (!session::Open()) return nullptr;
  return std::make_unique<Terminal>(programName);
}

}  // namespace tty
