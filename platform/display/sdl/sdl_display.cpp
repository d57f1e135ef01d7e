#include "platform/display/sdl/sdl_display.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/bios/data_area.h"
#include "platform/bios/mouse.h"
#include "platform/display/common/picture_geometry.h"
#include "platform/display/common/quoted_text.h"
#include "platform/display/common/window_title.h"
#include "platform/display/sdl/detail/audio_output.h"
#include "platform/display/sdl/detail/keyboard_input.h"
#include "platform/display/sdl/detail/window_manager.h"
#include "platform/display/sdl/detail/x_errors.h"
#include "platform/machine/memory.h"
#include "platform/pc/pc.h"
#include "platform/sound/sound.h"

namespace sdl {
namespace {

using display::Cell;
using display::CellAt;
using display::InitialScale;
using display::kWholeFrame;
using display::MonitorSize;
using display::PictureRect;
using display::PictureTarget;
using display::Rect;
using display::ScaleToPicture;
using display::Size;

constexpr Size kTextFrame{720, 400};
constexpr Size kMinimumWindow{320, 240};
// Pixels that an area of changed runs may hold beyond twice theirs.
constexpr int64_t kJoinSlack = 32;
// Areas of changed runs kept open for later runs to join.
constexpr size_t kOpenAreas = 16;

// When no display answers (a DISPLAY left from a closed session), SDL falls back to a driver that
// shows nothing, where the program would run unseen and take no keys: only one asked for by name
// is taken.
bool UnseenDriverNotAskedFor() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (!driver || (asked && *asked)) return false;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
  SDL_SetError("no display answers");
  return true;
}

struct VideoSubsystem {
  VideoSubsystem() : ok(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    if (ok && UnseenDriverNotAskedFor()) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      ok = false;
    }
  }
  ~VideoSubsystem() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last part of SDL in use: let it close its D-Bus connection too.
    if (SDL_WasInit(0) == 0) SDL_Quit();
  }
  VideoSubsystem(const VideoSubsystem&) = delete;
  VideoSubsystem& operator=(const VideoSubsystem&) = delete;
  VanishedWindowEventsIgnored harmlessErrors;  // first made, last gone: around the whole of SDL's video
  bool ok;
};

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// OpenGL that the processor emulates (llvmpipe in a virtual machine, under Xvfb or remote X) costs
// several times what SDL's own software renderer needs to put one scaled picture on the screen.
bool EmulatedOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  std::string_view gl(reinterpret_cast<const char*>(name));
  for (std::string_view emulated : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (gl.find(emulated) != std::string_view::npos) return true;
  return false;
}

// Null where the picture goes straight into the window's own frame buffer instead (shared memory
// on X11): there, only the rows that change are copied and sent, not the whole window.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  bool chosenByUser = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (renderer && (chosenByUser || !EmulatedOpenGl(renderer))) return renderer;
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return nullptr;
}

// How a window's frame buffer holds a pixel where it is four bytes, red, green and blue either
// way round and one more: the picture is then scaled straight into it.
struct ByteOrder {
  bool blueFirst = false;  // X11's order
  uint8_t fourth = 0;
  bool operator==(const ByteOrder&) const = default;
};

std::optional<ByteOrder> OrderOf(const SDL_PixelFormat& format) {
  if (std::endian::native != std::endian::little || format.BytesPerPixel != 4 || format.Rloss != 0 ||
      format.Gloss != 0 || format.Bloss != 0 || format.Gshift != 8)
    return std::nullopt;
  const uint8_t fourth = format.Amask ? 0xFF : 0;
  if (format.Rshift == 16 && format.Bshift == 0) return ByteOrder{true, fourth};
  if (format.Rshift == 0 && format.Bshift == 16) return ByteOrder{false, fourth};
  return std::nullopt;
}

// A word at a time (OrderOf takes only little-endian machines' formats).
void PutInOrder(const uint8_t* rgba, size_t pixels, ByteOrder order, uint8_t* out) {
  const uint32_t fourth = uint32_t(order.fourth) << 24;
  for (size_t i = 0; i < pixels; ++i) {
    uint32_t pixel;
    std::memcpy(&pixel, rgba + i * 4, 4);
    pixel = order.blueFirst ? (pixel & 0x0000FF00u) | (pixel & 0xFFu) << 16 | (pixel >> 16 & 0xFFu) : pixel & 0x00FFFFFFu;
    pixel |= fourth;
    std::memcpy(out + i * 4, &pixel, 4);
  }
}

// Changed runs of pixels joined, and how many pixels of it changed.
struct OpenArea {
  Rect rect;
  int pixels;
};

// The text grid the mouse driver counts in; a graphics mode keeps the BIOS's figures too.
int GridColumns() {
  int columns = mem::PeekWord(bda::kSegment, bda::kColumns);
  return columns > 0 ? columns : 80;
}
int GridRows() { return mem::Peek(bda::kSegment, bda::kRowsMinusOne) + 1; }

class Window final : public host::Display {
 public:
  explicit Window(const std::string& title);
  bool Opened() const { return renderer_ != nullptr || onSurface_; }

  void Present(const vga::Frame& frame) override;
  void Pump() override;
  bool HasPointer() const override { return true; }
  bool WantsFrames() const override {
    return !(SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
  }
  void ProgramEnded() override;
  void ShowTitle(const host::TitleFacts& facts) override;
  bool WaitForInput(timing::Micros duration) override;

 private:
  [[noreturn]] void Close();
  void Handle(const SDL_Event& event);
  void Redraw();
  void ScalePicture(Size size);
  bool TakeChangedRows(const vga::Frame& frame);
  bool TakeChangedRuns(const vga::Frame& frame);
  void Take(const vga::Frame& frame, size_t firstPixel, size_t pixels);
  void Rescale(Rect changed);
  void SendRescaled();
  Rect ScaleOntoSurface(Rect changed);
  void ToggleFullScreen();
  void ToggleCoveringTheScreen();
  void MovePointer(int x, int y);
  void ShowHostPointerUnlessDriverDoes();
  Size OutputSize() const;

  VideoSubsystem video_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
  Size monitor_ = MonitorSize(kTextFrame);
  vga::Frame shown_;               // the frame on screen, to skip presenting an unchanged one
  // shown_ in the frame buffer's byte order, where it has one: each pixel put in order as it is
  // taken, and scaled straight into the frame buffer.
  std::optional<ByteOrder> surfaceOrder_;
  vga::Frame ordered_;
  // shown_ scaled to the monitor's 4:3 picture in the window, for the texture (or a frame buffer
  // whose format SDL converts to); a frame buffer in a format of whole bytes is scaled into directly.
  std::vector<uint8_t> picture_;
  Size scaledTo_;  // the size of the scaled picture and texture_ (none: to be scaled whole)
  // The columns [first, second) of each band of picture rows scaled again since the last send:
  // the window system is sent a few large areas rather than every small one.
  std::vector<std::pair<int, int>> rescaledBands_;
  std::vector<OpenArea> openAreas_;  // TakeChangedRuns' own, kept for its room
  std::optional<AudioOutput> audio_;
  KeyboardInput keyboard_;
  std::array<bool, 2> pressedThisPump_{};
  bool hostPointerHidden_ = false;
  bool closed_ = false;
  std::string title_;
  bool onSurface_ = false;  // drawn into the window's frame buffer, with no renderer
  Rect placed_;             // where the picture was last drawn in the window
  std::optional<SDL_Rect> uncovered_;  // where the window was before it covered the screen
};

Window::Window(const std::string& title) : title_(title) {
  auto fail = [&] { std::fprintf(stderr, "%s: no window: %s\n", title.c_str(), display::Quoted(SDL_GetError()).c_str()); };
  if (!video_.ok) {
    fail();
    return;
  }
  SDL_Rect usable{0, 0, 1280, 1024};
  SDL_GetDisplayUsableBounds(0, &usable);
  int scale = InitialScale({usable.w, usable.h}, monitor_);
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 monitor_.w * scale, monitor_.h * scale,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
  if (!window_) {
    fail();
    return;
  }
  SDL_SetWindowMinimumSize(window_.get(), kMinimumWindow.w, kMinimumWindow.h);
  renderer_.reset(CreateRenderer(window_.get()));
  SDL_Surface* surface = renderer_ ? nullptr : SDL_GetWindowSurface(window_.get());
  onSurface_ = surface != nullptr;
  if (surface) surfaceOrder_ = OrderOf(*surface->format);
  if (!Opened()) {
    fail();
    return;
  }
  // Shown only now: choosing a renderer can make SDL recreate the window underneath.
  SDL_ShowWindow(window_.get());
  SDL_StartTextInput();
  Redraw();
}

// Only what changed is copied, scaled and uploaded: an idle screen changes a line of text at a
// time (the menu's shining title, a prompt's animation), an animation a few pixels.
void Window::Present(const vga::Frame& frame) {
  bool borderChanged = frame.border != shown_.border;
  shown_.border = frame.border;
  if (frame.width != shown_.width || frame.height != shown_.height || frame.rgba.size() != shown_.rgba.size()) {
    shown_.width = ordered_.width = frame.width;
    shown_.height = ordered_.height = frame.height;
    shown_.rgba.resize(frame.rgba.size());
    if (surfaceOrder_) ordered_.rgba.resize(frame.rgba.size());
    Take(frame, 0, frame.rgba.size() / 4);
    monitor_ = MonitorSize({frame.width, frame.height});
    scaledTo_ = {};
    Redraw();
    return;
  }
  bool changed = frame.drawnRuns.empty() ? TakeChangedRows(frame) : TakeChangedRuns(frame);
  SendRescaled();
  // On the window's frame buffer the changed pixels are on the screen already.
  if (borderChanged || (changed && !onSurface_)) Redraw();
}

// Each run of changed rows on its own: a blinking cursor far from a prompt's animation. Rows the
// card did not draw again are the same.
bool Window::TakeChangedRows(const vga::Frame& frame) {
  const size_t rowBytes = size_t(frame.width) * 4;
  bool changed = false;
  const int end = std::min(frame.height, frame.drawnTo);
  for (int y = std::max(0, frame.drawnFrom); y < end;) {
    auto differs = [&](int row) {
      return std::memcmp(&frame.rgba[row * rowBytes], &shown_.rgba[row * rowBytes], rowBytes) != 0;
    };
    if (!differs(y)) {
      ++y;
      continue;
    }
    int first = y;
    while (y < end && differs(y)) ++y;
    Take(frame, size_t(first) * frame.width, size_t(y - first) * frame.width);
    Rescale({0, first, frame.width, y - first});
    changed = true;
  }
  return changed;
}

// A run joins the area of the runs before it where the area then holds little else: scaling one
// area costs more than scaling a few pixels again that did not change.
bool JoinsWell(const Rect& area, int areaPixels, const vga::Frame::Run& run) {
  if (area.w <= 0 || run.line < area.y || run.line > area.y + area.h) return false;
  int64_t left = std::min(area.x, run.from), right = std::max(area.x + area.w, run.to);
  int64_t joined = (right - left) * (std::max(area.y + area.h, run.line + 1) - area.y);
  return joined <= 2 * int64_t(areaPixels + run.to - run.from) + kJoinSlack;
}

// The runs of pixels the card drew again: the pixels that changed since the frame before, which
// the window shows. Runs on neighbouring lines (a steep line's pixels) are scaled as one area.
bool Window::TakeChangedRuns(const vga::Frame& frame) {
  // Runs come line by line; each joins the first open area it suits, so that each of a few lines
  // drawn at once keeps its own. An area that ends above the line before a run's takes no more.
  std::vector<OpenArea>& open = openAreas_;
  open.clear();
  bool any = false;
  for (const vga::Frame::Run& run : frame.drawnRuns) {
    if (run.line < 0 || run.line >= frame.height || run.from < 0 || run.to > frame.width || run.from >= run.to) continue;
    Take(frame, size_t(run.line) * size_t(frame.width) + size_t(run.from), size_t(run.to - run.from));
    any = true;
    auto joining = std::find_if(open.begin(), open.end(), [&](const OpenArea& a) { return JoinsWell(a.rect, a.pixels, run); });
    if (joining != open.end()) {
      Rect& area = joining->rect;
      int left = std::min(area.x, run.from), right = std::max(area.x + area.w, run.to);
      area = {left, area.y, right - left, std::max(area.y + area.h, run.line + 1) - area.y};
      joining->pixels += run.to - run.from;
      continue;
    }
    std::erase_if(open, [&](const OpenArea& a) {
      bool closed = a.rect.y + a.rect.h < run.line;
      if (closed) Rescale(a.rect);
      return closed;
    });
    if (open.size() == kOpenAreas) {
      Rescale(open.front().rect);
      open.erase(open.begin());
    }
    open.push_back({{run.from, run.line, run.to - run.from, 1}, run.to - run.from});
  }
  for (const OpenArea& a : open) Rescale(a.rect);
  return any;
}

void Window::Take(const vga::Frame& frame, size_t firstPixel, size_t pixels) {
  if (pixels == 0) return;  // an empty frame's pixels are nowhere
  const uint8_t* from = frame.rgba.data() + firstPixel * 4;
  std::memcpy(shown_.rgba.data() + firstPixel * 4, from, pixels * 4);
  if (surfaceOrder_) PutInOrder(from, pixels, *surfaceOrder_, ordered_.rgba.data() + firstPixel * 4);
}

constexpr int kBandRows = 32;

void Window::Rescale(Rect changed) {
  if (scaledTo_.w <= 0) return;  // scaled whole at the next redraw
  Rect area = onSurface_ ? ScaleOntoSurface(changed) : ScaleToPicture(shown_, scaledTo_, picture_, changed);
  if (area.w <= 0 || area.h <= 0) return;
  rescaledBands_.resize(size_t((scaledTo_.h + kBandRows - 1) / kBandRows), {INT32_MAX, 0});
  for (int band = area.y / kBandRows; band <= (area.y + area.h - 1) / kBandRows; ++band) {
    auto& [first, end] = rescaledBands_[size_t(band)];
    first = std::min(first, area.x);
    end = std::max(end, area.x + area.w);
  }
}

void Window::SendRescaled() {
  std::vector<SDL_Rect> areas;
  for (size_t band = 0; band < rescaledBands_.size(); ++band) {
    auto [first, end] = rescaledBands_[band];
    int top = int(band) * kBandRows;
    if (first < end) areas.push_back({first, top, end - first, std::min(kBandRows, scaledTo_.h - top)});
  }
  rescaledBands_.clear();
  if (areas.empty()) return;
  if (onSurface_) {
    for (SDL_Rect& area : areas) area.x += placed_.x, area.y += placed_.y;
    SDL_UpdateWindowSurfaceRects(window_.get(), areas.data(), int(areas.size()));
    return;
  }
  if (!texture_) return;
  for (const SDL_Rect& area : areas)
    SDL_UpdateTexture(texture_.get(), &area, &picture_[(size_t(area.y) * scaledTo_.w + area.x) * 4], scaledTo_.w * 4);
}

// Scales the changed area of the frame into the picture's place in the window's frame buffer
// (none when it has no buffer yet, or the picture is not placed at its size: the next redraw
// scales it whole); the area of the picture written.
Rect Window::ScaleOntoSurface(Rect changed) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (!surface || placed_.w != scaledTo_.w || placed_.h != scaledTo_.h || placed_.x < 0 || placed_.y < 0 ||
      placed_.x + placed_.w > surface->w || placed_.y + placed_.h > surface->h)
    return {};
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return {};
  const SDL_PixelFormat& format = *surface->format;
  auto* place = static_cast<uint8_t*>(surface->pixels) + size_t(placed_.y) * surface->pitch +
                size_t(placed_.x) * format.BytesPerPixel;
  Rect area;
  if (surfaceOrder_ && OrderOf(format) == surfaceOrder_) {
    // The window system's usual formats: SDL's general conversion costs more to set up than a
    // few pixels take, and the picture is written once.
    area = ScaleToPicture(ordered_, scaledTo_, PictureTarget{place, size_t(surface->pitch)}, changed);
  } else {
    area = ScaleToPicture(shown_, scaledTo_, picture_, changed);
    if (area.w > 0 && area.h > 0)
      SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_RGBA32, &picture_[(size_t(area.y) * placed_.w + area.x) * 4],
                        placed_.w * 4, format.format,
                        place + size_t(area.y) * surface->pitch + size_t(area.x) * format.BytesPerPixel,
                        surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return area;
}

// The picture is scaled here, to the very pixels it covers, and drawn without further scaling:
// the same sharp and even picture on every renderer.
void Window::ScalePicture(Size size) {
  if (scaledTo_ == size) return;
  scaledTo_ = size;
  picture_.clear();
  if (onSurface_) return;  // scaled whole onto it by the redraw
  ScaleToPicture(shown_, size, picture_);
  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                   size.w, size.h));
  if (texture_) SDL_UpdateTexture(texture_.get(), nullptr, picture_.data(), size.w * 4);
}

void Window::Pump() {
  // The sound device opens with the first sound: its thread would wake some 40 times a second for
  // a program that never makes one.
  if (!audio_ && !sound::Silent()) audio_.emplace();
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  keyboard_.EndOfEvents(SDL_GetTicks());
  pressedThisPump_ = {};
  ShowHostPointerUnlessDriverDoes();
}

void Window::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      Close();
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          Close();
        case SDL_WINDOWEVENT_FOCUS_LOST:
          keyboard_.FocusLost();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Redraw();
          break;
      }
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = event.key.keysym;
      bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
      if (enter && (key.mod & KMOD_ALT)) {
        if (!event.key.repeat) ToggleFullScreen();
        break;
      }
      keyboard_.KeyDown(key.scancode, key.mod, event.key.repeat != 0, event.key.timestamp);
      break;
    }
    case SDL_KEYUP:
      keyboard_.KeyUp(event.key.keysym.scancode, event.key.timestamp);
      break;
    case SDL_TEXTINPUT:
      keyboard_.Text(event.text.text, event.text.timestamp);
      break;
    case SDL_MOUSEMOTION:
      MovePointer(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEWHEEL:
      keyboard_.Wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y,
                      event.wheel.timestamp);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MovePointer(event.button.x, event.button.y);
      int button = event.button.button == SDL_BUTTON_LEFT ? 0 : event.button.button == SDL_BUTTON_RIGHT ? 1 : -1;
      if (button < 0) break;
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // A click shorter than one pump would come and go unseen by a program that polls the
      // buttons: the driver keeps it pressed until a status call has reported it.
      if (!down && pressedThisPump_[button])
        mouse::HostClick(button);
      else
        mouse::HostButton(button, down);
      pressedThisPump_[button] = down;
      break;
    }
  }
}

// SDL's wait sleeps on the window system's connection, so an event ends it at once; one that
// ran its time out has taken in all there was.
bool Window::WaitForInput(timing::Micros duration) {
  return SDL_WaitEventTimeout(nullptr, int((duration + 999) / 1000)) != 0;
}

void Window::Close() {
  closed_ = true;
  pc::End(0);
}

// SDL's X11 driver converts the title through the C library's character set, which in the C
// locale a program starts in knows no more than ASCII: the window manager would get the old
// title, or a mangled one. UTF-8 for that call alone.
void Window::ShowTitle(const host::TitleFacts& facts) {
  std::string before = std::setlocale(LC_CTYPE, nullptr);
  bool utf8 = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  SDL_SetWindowTitle(window_.get(), display::WindowTitle(title_, facts).c_str());
  if (utf8) std::setlocale(LC_CTYPE, before.c_str());
}

bool IsModifier(SDL_Scancode code) { return code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI; }

void Window::ProgramEnded() {
  if (closed_ || host::EndRequested()) return;
  // The program's very last changes may have come after the last frame shown.
  vga::Frame last;
  vga::RenderFrame(last);
  Present(last);
  SDL_SetWindowTitle(window_.get(), (title_ + " (ended: a key or a click closes)").c_str());
  SDL_ShowCursor(SDL_ENABLE);
  // Only a key or a click after the end dismisses it, not one still queued from the program's last moments.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_KEYDOWN);
  SDL_FlushEvent(SDL_MOUSEBUTTONDOWN);
  // Waits on the event queue, waking only to see whether Ctrl+C came.
  constexpr int kSignalCheckMs = 50;
  while (!host::EndRequested()) {
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, kSignalCheckMs)) continue;
    switch (event.type) {
      case SDL_QUIT:
      case SDL_MOUSEBUTTONDOWN:
        return;
      case SDL_KEYDOWN:
        if (!event.key.repeat && !IsModifier(event.key.keysym.scancode)) return;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          Redraw();
        break;
    }
  }
}

Size Window::OutputSize() const {
  Size output;
  if (onSurface_) {
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_.get())) output = {surface->w, surface->h};
  } else {
    SDL_GetRendererOutputSize(renderer_.get(), &output.w, &output.h);
  }
  return output;
}

void Window::Redraw() {
  // Around the picture the window shows the card's overscan colour, as the monitor's border did.
  uint8_t border[4];
  std::memcpy(border, &shown_.border, sizeof border);
  Rect r = PictureRect(OutputSize(), monitor_);
  bool picture = shown_.width > 0 && r.w > 0;
  if (picture) ScalePicture({r.w, r.h});
  placed_ = picture ? r : Rect{};
  if (onSurface_) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (!surface) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, border[0], border[1], border[2]));
    if (picture) ScaleOntoSurface(kWholeFrame);
    SDL_UpdateWindowSurface(window_.get());
    return;
  }
  SDL_SetRenderDrawColor(renderer_.get(), border[0], border[1], border[2], 255);
  SDL_RenderClear(renderer_.get());
  SDL_Rect target{r.x, r.y, r.w, r.h};
  if (picture && texture_) SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &target);
  SDL_RenderPresent(renderer_.get());
}

void Window::ToggleFullScreen() {
  if (uncovered_ || !WindowManagerDoesFullScreen(window_.get())) {
    ToggleCoveringTheScreen();
    return;
  }
  bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Redraw();
}

// Without a window manager the window itself is laid over the whole screen, and put back.
void Window::ToggleCoveringTheScreen() {
  SDL_Window* window = window_.get();
  if (uncovered_) {
    SDL_SetWindowSize(window, uncovered_->w, uncovered_->h);
    SDL_SetWindowPosition(window, uncovered_->x, uncovered_->y);
    uncovered_.reset();
  } else {
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen) != 0) return;
    SDL_Rect was;
    SDL_GetWindowPosition(window, &was.x, &was.y);
    SDL_GetWindowSize(window, &was.w, &was.h);
    uncovered_ = was;
    SDL_SetWindowPosition(window, screen.x, screen.y);
    SDL_SetWindowSize(window, screen.w, screen.h);
    SDL_RaiseWindow(window);
  }
  Redraw();
}

void Window::MovePointer(int x, int y) {
  // Events come in window points; the picture is placed in output pixels (they differ on HiDPI).
  Size points;
  SDL_GetWindowSize(window_.get(), &points.w, &points.h);
  Size output = OutputSize();
  if (points.w <= 0 || points.h <= 0) return;
  Cell cell = CellAt(int(int64_t(x) * output.w / points.w), int(int64_t(y) * output.h / points.h),
                     PictureRect(output, monitor_), GridColumns(), GridRows());
  mouse::HostMoveToCell(cell.col, cell.row);
}

void Window::ShowHostPointerUnlessDriverDoes() {
  bool hide = mouse::PointerVisible();
  if (hide == hostPointerHidden_) return;
  SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
  hostPointerHidden_ = hide;
}

}  // namespace

std::unique_ptr<host::Display> OpenWindow(const std::string& title) {
  // Ctrl+C in the terminal belongs to the run harness, which ends the program cleanly.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A program in a window, not a game taking over the screen: the desktop's compositor stays on.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  auto window = std::make_unique<Window>(title);
  if (!window->Opened()) return nullptr;
  return window;
}

}  // namespace sdl
