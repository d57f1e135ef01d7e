/*
 * Finds a program's window on an X display, reads its title and pixels, and asks it to close.
 * Every request goes through the one Display opened in the constructor and closed in the
 * destructor. FindWindow yields the id that the other calls take, and it reads titles through
 * Title while it polls. The constructor's error handler lets a failed request come back as a
 * failed return value, which these methods turn into an empty result.
 */
#include "tests/platform/display/sdl/x_connection.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace xtest {
namespace {

// Windows come and go while the tree is read (the program's own start and end): a request about
// one that has just gone fails, and that is no reason for Xlib's default handler to end the test.
int IgnoreVanishedWindows(Display*, XErrorEvent*) { return 0; }

// Shifts the colour down by the mask's trailing zero bits: mask 0xFF0000 gives shift 16, so pixel
// 0x1F2A3B yields 0x1F.
uint8_t Channel(unsigned long pixel, unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1)) mask >>= 1, ++shift;
  return uint8_t((pixel >> shift) & 0xFF);
}

}  // namespace

Connection::Connection(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {
  // Xlib keeps one error handler for the whole process, not one per display.
  XSetErrorHandler(IgnoreVanishedWindows);
}

Connection::~Connection() {
  if (display_) XCloseDisplay(display_);
}

WindowId Connection::FindWindow(const std::string& title, double seconds) {
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < giveUp) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
      const std::string showing = " \u2014 " + title;
      for (unsigned i = 0; i < count && !found; ++i) {
        std::string name = Title(children[i]);
        // The dash is part of the suffix, so "a.ans — brisenview" matches "brisenview" but
        // "mybrisenview" does not.
        bool titled = name == title ||
                      (name.size() > showing.size() && name.compare(name.size() - showing.size(), showing.size(), showing) == 0);
        XWindowAttributes attrs;
        if (titled && XGetWindowAttributes(display_, children[i], &attrs) && attrs.map_state == IsViewable)
          found = children[i];
      }
      if (children) XFree(children);
    }
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

std::string Connection::Title(WindowId window) {
  Atom type;
  int format;
  unsigned long items, left;
  unsigned char* data = nullptr;
  std::string title;
  // The length counts 32-bit units, so at most 4096 bytes are read. A missing property reports
  // format 0 and leaves the title empty.
  if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(display_, "UTF8_STRING", False), &type, &format, &items, &left, &data) == Success &&
      data && format == 8)
    title.assign(reinterpret_cast<char*>(data), items);
  if (data) XFree(data);
  return title;
}

vga::Frame Connection::Capture(WindowId window) {
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(display_, window, &attrs)) return {};
  XImage* image = XGetImage(display_, window, 0, 0, attrs.width, attrs.height, AllPlanes, ZPixmap);
  // The window can vanish after its attributes were read.
  if (!image) return {};
  vga::Frame frame{attrs.width, attrs.height, std::vector<uint8_t>(size_t(attrs.width) * attrs.height * 4)};
  for (int y = 0; y < attrs.height; ++y)
    for (int x = 0; x < attrs.width; ++x) {
      unsigned long pixel = XGetPixel(image, x, y);
      uint8_t* p = &frame.rgba[(size_t(y) * attrs.width + x) * 4];
      p[0] = Channel(pixel, image->red_mask);
      p[1] = Channel(pixel, image->green_mask);
      p[2] = Channel(pixel, image->blue_mask);
      p[3] = 255;
    }
  XDestroyImage(image);
  return frame;
}

void Connection::RequestClose(WindowId window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask, the event goes to the client that created the window.
  XSendEvent(display_, window, False, NoEventMask, &event);
  // XSendEvent only queues the request, and no reply is awaited here that would push it out.
  XFlush(display_);
}

}  // namespace xtest
