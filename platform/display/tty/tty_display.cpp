#include "platform/display/tty/tty_display.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>

#include "platform/bios/data_area.h"
#include "platform/bios/mouse.h"
#include "platform/display/common/wheel_keys.h"
#include "platform/display/common/window_title.h"
#include "platform/display/tty/detail/cell_grid.h"
#include "platform/display/tty/detail/image_protocols.h"
#include "platform/display/tty/detail/key_decoder.h"
#include "platform/display/tty/detail/screen_writer.h"
#include "platform/display/tty/detail/terminal_session.h"
#include "platform/display/window_module.h"
#include "platform/machine/memory.h"
#include "platform/pc/host_keys.h"
#include "platform/pc/pc.h"
#include "platform/sound/sound.h"

namespace tty {
namespace {

using Clock = std::chrono::steady_clock;

// Bytes of a key sequence come together; an Esc that nothing follows this long is the Esc key.
constexpr auto kEscTimeout = std::chrono::milliseconds(50);
// Speaker notes come faster than a bell can sound; one bell at most this often.
constexpr auto kBellInterval = std::chrono::milliseconds(100);
constexpr int kLeastColumns = 80, kLeastRows = 25;
// Keys that came faster than the program takes them (a paste, a held key) wait up to this many.
constexpr size_t kMostWaitingKeys = 64;
// A picture in the terminal's pixels is a large write: a fade or an animation sends one at most this often.
constexpr auto kImageInterval = std::chrono::milliseconds(100);

void QueueKey(bios::Key key) {
  if (host::KeysWaiting() < kMostWaitingKeys) host::TypeKey(key);
}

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
  bool WaitForInput(timing::Micros duration) override;
  void ShowTitle(const host::TitleFacts& facts) override;

 private:
  void WriteTitle();
  void Draw(const vga::Frame& frame);
  void PlaceImage(const vga::Frame& frame);
  void AppendImageWhenDue(const vga::Frame& frame);
  void Redraw();
  void ShowTooSmall(int columns, int rows);
  void Handle(const InputEvent& event);
  void MovePointer(int column, int row);
  void RingForSpeaker();

  std::string programName_;
  ColourDepth depth_;
  bool cursorShapes_;  // the Linux console has its own way of setting them
  bool titles_;        // and no title to set
  std::string title_;  // the terminal's title while the program runs
  session::TerminalSize size_;
  std::string tooSmallNote_;  // shown instead of the picture; empty when the terminal is large enough
  ImageProtocol images_ = ImageProtocol::None;
  bool imageShown_ = false, imagePending_ = false;
  display::Rect imageCells_;  // where the picture lies, in cells
  display::Size imagePixels_;  // its size for sixels
  Clock::time_point lastImage_;
  Grid shown_, wanted_;
  HalfBlockPicture halfBlocks_;
  std::optional<Cursor> terminalCursor_;  // what the terminal's cursor shows; unknown at first
  display::Rect pictureDots_;             // where the pointer's cells lie, in dots
  KeyDecoder keys_;
  Clock::time_point lastInput_;
  std::vector<InputEvent> events_;
  std::array<bool, 2> pressedThisPump_{};
  std::unique_ptr<display::SoundOutput> audio_;  // opened with the first sound
  bool audioOpened_ = false;
  size_t tonesHeard_ = 0;
  Clock::time_point lastBell_;
  std::string out_;
};

Terminal::Terminal(std::string programName)
    : programName_(std::move(programName)),
      depth_(ChooseDepth(Environment("COLORTERM"), Environment("TERM"))),
      cursorShapes_(Environment("TERM") != "linux"),
      titles_(cursorShapes_),
      title_(programName_) {
  size_ = session::Size();
  if (KittyGraphics({Environment("TERM"), Environment("TERM_PROGRAM"), Environment("KITTY_WINDOW_ID"), Environment("TMUX")}))
    images_ = ImageProtocol::Kitty;
  else
    session::Write(kDeviceAttributesQuery);  // the reply tells whether sixels can be drawn
}

Terminal::~Terminal() {
  std::string lastScreen;
  vga::TextCells text;
  vga::SetPointerCell({});  // the pointer was the running program's; what it leaves is its screen
  if (tooSmallNote_.empty() && vga::ReadTextCells(text)) WriteLines({text.columns, text.rows, std::move(text.cells)}, depth_, lastScreen);
  audio_.reset();
  if (imageShown_ && images_ == ImageProtocol::Kitty) session::Write(kKittyDeleteAll);
  session::Close(lastScreen);
}

void Terminal::Present(const vga::Frame& frame) { Draw(frame); }

void Terminal::Draw(const vga::Frame& frame) {
  vga::TextCells text;
  bool textMode = vga::ReadTextCells(text);
  int needColumns = std::max(kLeastColumns, text.columns), needRows = std::max(kLeastRows, text.rows);
  imagePending_ = false;  // this frame is the newest
  if (textMode || images_ != ImageProtocol::None) halfBlocks_.Forget();
  if (size_.columns < needColumns || size_.rows < needRows) {
    halfBlocks_.Forget();
    ShowTooSmall(needColumns, needRows);
    return;
  }
  tooSmallNote_.clear();
  Cursor cursor;
  const Grid* wanted = &wanted_;  // the half blocks' own grid, not a copy of it
  if (textMode) {
    TextInMargin(text, size_.columns, size_.rows, frame.border, wanted_);
    pictureDots_ = {0, 0, text.columns, text.rows * 2};
    cursor = {text.cursorShown, text.cursorBlock, text.cursorColumn, text.cursorRow};
  } else if (images_ != ImageProtocol::None) {
    PlaceImage(frame);
  } else {
    wanted = &halfBlocks_.Update(frame, size_.columns, size_.rows);
    pictureDots_ = PictureDots(frame.width, frame.height, size_.columns, size_.rows);
  }

  out_.clear();
  if (imageShown_ && (textMode || images_ == ImageProtocol::None)) {
    if (images_ == ImageProtocol::Kitty) out_ += kKittyDeleteAll;
    shown_ = {};  // a sixel picture goes with the cells under it
    imageShown_ = false;
  }
  WriteChanges(shown_, *wanted, depth_, out_);
  bool drew = !out_.empty();
  if (drew || terminalCursor_ != cursor) {
    // The cursor is hidden while cells are drawn, so that it never flickers across the screen.
    if (drew && (!terminalCursor_ || terminalCursor_->shown)) out_.insert(0, "\x1b[?25l");
    if (cursor.shown) {
      AppendCursorMove(cursor.row, cursor.column, out_);
      if (cursorShapes_ && (!terminalCursor_ || terminalCursor_->block != cursor.block || !terminalCursor_->shown))
        out_ += cursor.block ? "\x1b[1 q" : "\x1b[3 q";  // blinking, as the VGA's does
      out_ += "\x1b[?25h";
    } else if (!drew && terminalCursor_ && terminalCursor_->shown) {
      out_ += "\x1b[?25l";
    }
    terminalCursor_ = cursor;
  }
  // A picture changes where its cells stay blank (a palette fade): it goes as well.
  if (!textMode && images_ != ImageProtocol::None) AppendImageWhenDue(frame);
  session::Write(out_);
}

// The picture's cells, blank under it, with the 4:3 shape in the terminal's pixels (cells taken
// as twice as tall as wide where it does not tell). A sixel picture keeps off the last row, where
// the line after it would scroll the screen.
void Terminal::PlaceImage(const vga::Frame& frame) {
  bool pixelsKnown = size_.pixelWidth > 0 && size_.pixelHeight > 0;
  int cellWidth = pixelsKnown ? std::max(1, size_.pixelWidth / size_.columns) : 1;
  int cellHeight = pixelsKnown ? std::max(1, size_.pixelHeight / size_.rows) : 2;
  int rows = images_ == ImageProtocol::Sixel ? size_.rows - 1 : size_.rows;
  display::Rect pixels = display::PictureRect({size_.columns * cellWidth, rows * cellHeight},
                                              display::MonitorSize({frame.width, frame.height}));
  imageCells_ = {pixels.x / cellWidth, pixels.y / cellHeight, std::max(1, (pixels.w + cellWidth - 1) / cellWidth),
                 std::max(1, (pixels.h + cellHeight - 1) / cellHeight)};
  imagePixels_ = {pixels.w, pixels.h};
  pictureDots_ = {imageCells_.x, imageCells_.y * 2, imageCells_.w, imageCells_.h * 2};
  uint32_t black = Opaque(0, 0, 0);
  wanted_ = {size_.columns, size_.rows,
             std::vector<vga::TextCell>(size_t(size_.columns) * size_t(size_.rows), {' ', black, black})};
}

void Terminal::AppendImageWhenDue(const vga::Frame& frame) {
  Clock::time_point now = Clock::now();
  if (imageShown_ && now - lastImage_ < kImageInterval) {
    imagePending_ = true;  // sent from Pump when its time comes
    return;
  }
  AppendCursorMove(imageCells_.y, imageCells_.x, out_);
  if (images_ == ImageProtocol::Kitty)
    AppendKittyImage(frame, imageCells_.w, imageCells_.h, out_);
  else
    AppendSixelImage(frame, imagePixels_.w, imagePixels_.h, out_);
  imageShown_ = true;
  imagePending_ = false;
  lastImage_ = now;
}

void Terminal::Redraw() {
  WriteTitle();  // the terminal was given back meanwhile (Ctrl+Z), and its own title with it
  size_ = session::Size();
  shown_ = {};
  imageShown_ = false;
  tooSmallNote_.clear();
  terminalCursor_.reset();
  vga::Frame frame;
  vga::RenderFrame(frame);  // a text screen takes its border colour from it
  Draw(frame);
}

// Written once, not at every frame of a program that goes on drawing meanwhile.
void Terminal::ShowTooSmall(int needColumns, int needRows) {
  std::string note = "\x1b[0m\x1b[2J\x1b[?25l\x1b[1;1HThe terminal is too small.\r\n" + programName_ + " needs " +
                     std::to_string(needColumns) + "x" + std::to_string(needRows) + ", this one is " +
                     std::to_string(size_.columns) + "x" + std::to_string(size_.rows) + ".\r\nPlease make it larger.";
  if (note == tooSmallNote_) return;
  tooSmallNote_ = note;
  shown_ = {};
  terminalCursor_.reset();
  if (imageShown_ && images_ == ImageProtocol::Kitty) note.insert(0, kKittyDeleteAll);
  imageShown_ = false;
  session::Write(note);
}

void Terminal::Pump() {
  // SDL's sound output comes with the first sound: a silent run never loads it.
  if (!audioOpened_ && !sound::Silent()) {
    audioOpened_ = true;
    audio_ = display::OpenSoundOutput();
  }
  std::string bytes;
  // Gone, though a hang-up signal may not have come (nohup): nobody is left to see the program.
  if (!session::Read(bytes)) pc::End(128 + SIGHUP);
  session::FollowJobControl();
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
    if (event.kind == InputEvent::Redraw) {
      redraw = true;
    } else if (event.kind == InputEvent::SixelGraphics) {
      // Sixels need the cell size in pixels to keep the picture's shape.
      if (images_ == ImageProtocol::None && size_.pixelWidth > 0 && size_.pixelHeight > 0) {
        images_ = ImageProtocol::Sixel;
        redraw = vga::InGraphicsMode();
      }
    } else {
      Handle(event);
    }
  }
  pressedThisPump_ = {};
  if (redraw) {
    Redraw();
  } else if (imagePending_ && now - lastImage_ >= kImageInterval) {
    vga::Frame frame;
    vga::RenderFrame(frame);
    out_.clear();
    AppendImageWhenDue(frame);
    session::Write(out_);
  }
  RingForSpeaker();
}

void Terminal::Handle(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Key:
      QueueKey(event.key);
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
    case InputEvent::Wheel:
      for (bios::Key key : display::WheelKeys(event.notches)) QueueKey(key);
      break;
    case InputEvent::Redraw:
    case InputEvent::SixelGraphics:
      break;
  }
}

// Wakes at the terminal's input, and in time for a lone Esc or a picture that is due.
bool Terminal::WaitForInput(timing::Micros duration) {
  auto wait = std::chrono::microseconds(duration);
  Clock::time_point now = Clock::now();
  if (keys_.Waiting()) wait = std::min<std::chrono::microseconds>(wait, std::chrono::duration_cast<std::chrono::microseconds>(lastInput_ + kEscTimeout - now));
  if (imagePending_) wait = std::min<std::chrono::microseconds>(wait, std::chrono::duration_cast<std::chrono::microseconds>(lastImage_ + kImageInterval - now));
  if (wait.count() > 0) session::WaitForInput(int((wait.count() + 999) / 1000));
  return true;
}

void Terminal::ShowTitle(const host::TitleFacts& facts) {
  title_ = display::WindowTitle(programName_, facts);
  WriteTitle();
}

// The xterm sequence for the window's title (the terminal keeps its own, given back at the end).
void Terminal::WriteTitle() {
  if (titles_) session::Write("\x1b]2;" + title_ + "\x1b\\");
}

// From the terminal's cell to the driver's: the text grid as the BIOS counts it, over the picture.
void Terminal::MovePointer(int column, int row) {
  int gridColumns = mem::PeekWord(bda::kSegment, bda::kColumns);
  int gridRows = mem::Peek(bda::kSegment, bda::kRowsMinusOne) + 1;
  display::Cell cell = display::CellAt(column, row * 2 + 1, pictureDots_, gridColumns > 0 ? gridColumns : 80, gridRows);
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
  // A dumb terminal (an editor's shell buffer) would print the escape sequences as text.
  if (Environment("TERM") == "dumb" || !session::Open()) return nullptr;
  return std::make_unique<Terminal>(programName);
}

}  // namespace tty
