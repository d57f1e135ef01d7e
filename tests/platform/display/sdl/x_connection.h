#pragma once
// The few X calls the window tests make, kept apart because Xlib's macros clash with GoogleTest.
#include <string>

#include "platform/vga/vga.h"

struct _XDisplay;

namespace xtest {

using WindowId = unsigned long;

class Connection {
 public:
  explicit Connection(const std::string& displayName);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  bool Open() const { return display_ != nullptr; }

  // A mapped top-level window with this title, or with one that names what the program shows
  // before it ("a.ans — TITLE"), waiting for it up to `seconds`; 0 when none came.
  WindowId FindWindow(const std::string& title, double seconds);
  // The window's title as UTF-8 (_NET_WM_NAME).
  std::string Title(WindowId window);
  // The window's pixels as RGBA.
  vga::Frame Capture(WindowId window);
  // What a window manager sends when the user clicks the close button.
  void RequestClose(WindowId window);

 private:
  _XDisplay* display_;
};

}  // namespace xtest
