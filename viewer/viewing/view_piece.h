#pragma once
// One piece of art through one of the viewer's views, from its first byte to its end: the one way
// in for the file menu's batch, brisen-render and the fuzz targets. The piece is a file that the
// caller opened, from a DOS path of the PC's drive or from memory (runtime::InputFile).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/text_file.h"
#include "viewer/viewing/art_file.h"  // kLinePartBytes, where a watched view stops

// The view modes of the file menu; in the user's view the 25-line one scrolls back when the
// settings turn scroll-back on.
enum class PieceMode { Lines25, Lines50, Graphics };

// A view that nobody sees (brisen-render): a text view (Lines50, else Lines25) without keys,
// status line, end prompt or delay, started afresh whatever came before; its window is the
// mode's rows but the last. The watcher is told of every row that a line
// scrolls off the window's top (a clear takes none), and stops the view when it has enough.
class PieceWatcher {
 public:
  // The window's top row is about to scroll off; it is still on the screen (WatchedViewRow(1)).
  virtual void TopRowLeaving() = 0;
  // Asked after each line: true ends the view there.
  virtual bool Enough() const = 0;

 protected:
  ~PieceWatcher() = default;
};

// How a view ended: at the piece's end (or the user's key, or the watcher's say), at a line longer
// than a watched view reads at a time (kLinePartBytes), or before it began (the file not open).
enum class PieceEnd { Shown, LineTooLong, NotOpened };

struct PieceView {
  PieceMode mode = PieceMode::Lines25;
  std::string name;                 // as the status line and the prompts name the piece
  PieceWatcher* watcher = nullptr;  // set: a watched view; none: the user's, as the batch shows it
};

// The user's view sets returnToMenu, as the file menu expects of it.
PieceEnd ViewPiece(runtime::InputFile piece, const PieceView& view);

// A watched view's window: its rows, and the 80 cells (character, then attribute) of one of them
// (1 = the top).
int16_t WatchedViewRows();
const uint8_t* WatchedViewRow(int16_t row);
