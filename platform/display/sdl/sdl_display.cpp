#include "platform/display/sdl/sdl_display.h"

#include <SDL2/SDL.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/bios/data_area.h"
#include "platform/bios/mouse.h"
#include "platform/display/sdl/audio_output.h"
#include "platform/display/sdl/keyboard_input.h"
#include "platform/display/sdl/picture_geometry.h"
#include "platform/machine/memory.h"
#include "platform/pc/pc.h"

namespace sdl {
namespace {

constexpr Size kTextFrame{720, 400};
constexpr Size kMinimumWindow{320, 240};

struct VideoSubsystem {
  VideoSubsystem() : ok(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
  ~VideoSubsystem() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last part of SDL in use: let it close its D-Bus connection too.
    if (SDL_WasInit(0) == 0) SDL_Quit();
  }
  VideoSubsystem(const VideoSubsystem&) = delete;
  VideoSubsystem& operator=(const VideoSubsystem&) = delete;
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

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  bool chosenByUser = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (renderer && (chosenByUser || !EmulatedOpenGl(renderer))) return renderer;
  if (renderer) SDL_DestroyRenderer(renderer);
  // The window's own frame buffer (shared memory on X11), not a texture drawn by that OpenGL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The text grid the mouse driver counts in; a graphics mode keeps the BIOS's figures too.
int GridColumns() {
  int columns = mem::PeekWord(bda::kSegment, bda::kColumns);
  return columns > 0 ? columns : 80;
}
int GridRows() { return mem::Peek(bda::kSegment, bda::kRowsMinusOne) + 1; }

class Window final : public host::Display {
 public:
  explicit Window(const std::string& title);
  bool Opened() const { return renderer_ != nullptr; }

  void Present(const vga::Frame& frame) override;
  void Pump() override;
  bool HasPointer() const override { return true; }
  bool WantsFrames() const override {
    return !(SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
  }

 private:
  void Handle(const SDL_Event& event);
  void Redraw();
  void ToggleFullScreen();
  void MovePointer(int x, int y);
  void ShowHostPointerUnlessDriverDoes();
  Size OutputSize() const;

  VideoSubsystem video_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
  Size textureSize_;
  Size monitor_ = MonitorSize(kTextFrame);
  vga::Frame shown_;               // the frame on screen, to skip presenting an unchanged one
  std::vector<uint8_t> picture_;   // shown_ as the monitor's 4:3 picture
  std::optional<AudioOutput> audio_;
  KeyboardInput keyboard_;
  std::array<bool, 2> pressedThisPump_{};
  bool hostPointerHidden_ = false;
};

Window::Window(const std::string& title) {
  auto fail = [&] { std::fprintf(stderr, "%s: no window: %s\n", title.c_str(), SDL_GetError()); };
  if (!video_.ok) {
    fail();
    return;
  }
  SDL_Rect usable{0, 0, 1280, 1024};
  SDL_GetDisplayUsableBounds(0, &usable);
  int scale = InitialScale({usable.w, usable.h}, monitor_);
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 monitor_.w * scale, monitor_.h * scale,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    fail();
    return;
  }
  SDL_SetWindowMinimumSize(window_.get(), kMinimumWindow.w, kMinimumWindow.h);
  renderer_.reset(CreateRenderer(window_.get()));
  if (!renderer_) {
    fail();
    return;
  }
  SDL_StartTextInput();
  audio_.emplace();
  Redraw();
}

void Window::Present(const vga::Frame& frame) {
  if (frame.width == shown_.width && frame.height == shown_.height && frame.border == shown_.border &&
      frame.rgba == shown_.rgba)
    return;
  shown_.border = frame.border;
  shown_.width = frame.width;
  shown_.height = frame.height;
  shown_.rgba = frame.rgba;
  monitor_ = MonitorSize({frame.width, frame.height});
  if (monitor_.w <= 0) return;
  StretchToMonitor(frame, monitor_, picture_);
  if (!texture_ || textureSize_ != monitor_) {
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     monitor_.w, monitor_.h));
    textureSize_ = texture_ ? monitor_ : Size{};
  }
  if (texture_) SDL_UpdateTexture(texture_.get(), nullptr, picture_.data(), monitor_.w * 4);
  Redraw();
}

void Window::Pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  keyboard_.EndOfEvents(SDL_GetTicks());
  pressedThisPump_ = {};
  ShowHostPointerUnlessDriverDoes();
}

void Window::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      pc::End(0);
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          pc::End(0);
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

Size Window::OutputSize() const {
  Size output;
  SDL_GetRendererOutputSize(renderer_.get(), &output.w, &output.h);
  return output;
}

void Window::Redraw() {
  // Around the picture the window shows the card's overscan colour, as the monitor's border did.
  uint8_t border[4];
  std::memcpy(border, &shown_.border, sizeof border);
  SDL_SetRenderDrawColor(renderer_.get(), border[0], border[1], border[2], 255);
  SDL_RenderClear(renderer_.get());
  if (texture_) {
    Rect r = PictureRect(OutputSize(), monitor_);
    // Whole pixels when magnifying; shrinking a big SVGA mode into a small window blends instead
    // of dropping every other line.
    SDL_SetTextureScaleMode(texture_.get(), r.w < monitor_.w ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_Rect target{r.x, r.y, r.w, r.h};
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &target);
  }
  SDL_RenderPresent(renderer_.get());
}

void Window::ToggleFullScreen() {
  bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
