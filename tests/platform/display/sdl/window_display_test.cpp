// The window backend on SDL's dummy video driver: events pushed into SDL's own queue go through
// the real Pump, without needing an X server.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <cstdlib>
#include <cstring>

#include "platform/bios/keyboard.h"
#include "platform/bios/mouse.h"
#include "platform/display/sdl/sdl_display.h"
#include "platform/run/run.h"
#include "platform/sound/sound.h"
#include "platform/vga/vga.h"
#include "tests/support/machine_fixture.h"

namespace sdl {
namespace {

class WindowDisplayTest : public testing_support::MachineTest {
 protected:
  // The drivers are chosen before the first window opens, because SDL reads these variables when
  // it initialises.
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void SetUp() override {
    window = OpenWindow("window-display-test");
    ASSERT_NE(window, nullptr) << SDL_GetError();
    Reset(Config());
    host::Attach(window.get());
  }
  // The host was given a plain pointer, and the window is destroyed after TearDown, so it is
  // detached here first.
  void TearDown() override { host::Attach(nullptr); }

  static pc::Config Config() {
    pc::Config config = testing_support::VirtualConfig();
    config.mouse = 1;
    return config;
  }
  // SDL copies the event into its queue, so a local one will do. A failed ASSERT leaves only this
  // helper; the test itself goes on.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static void PushKey(Uint32 type, SDL_Scancode code, uint16_t mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    Push(e);
  }
  // The text lies in a fixed array inside the event; longer text would be cut to fit.
  static void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    Push(e);
  }
  static void PushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x, e.button.y = y;
    Push(e);
  }

  // The SDL window behind the display under test: the newest one with the test's title.
  static SDL_Window* SdlWindow() {
    // SDL hands out rising window ids and gives null for unused ones, so the last match is the
    // newest. The title must match in full, which leaves out windows with a longer one.
    SDL_Window* newest = nullptr;
    for (Uint32 id = 1; id < 10000; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id); w && std::string(SDL_GetWindowTitle(w)) == "window-display-test")
        newest = w;
    return newest;
  }

  std::unique_ptr<host::Display> window;
};

TEST_F(WindowDisplayTest, KeyAndTextEventsBecomeOneKeystrokeEach) {
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_LSHIFT);
  PushText("A");
  PushKey(SDL_KEYUP, SDL_SCANCODE_A);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F1);
  PushKey(SDL_KEYUP, SDL_SCANCODE_F1);
  window->Pump();
  EXPECT_EQ(bios::ReadKey(), (bios::Key{0x1E, 'A'}));
  EXPECT_EQ(bios::ReadKey(), (bios::Key{0x3B, 0}));
  EXPECT_FALSE(bios::PeekKey());
}

// The second round switches back, so both directions are checked; neither press may reach the
// program as Enter.
TEST_F(WindowDisplayTest, AltEnterTogglesFullScreenAndTypesNothing) {
  SDL_Window* sdlWindow = SdlWindow();
  ASSERT_NE(sdlWindow, nullptr);
  for (bool full : {true, false}) {
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
    PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT);
    window->Pump();
    // The flag consists of more than one bit, one of them shared with ordinary full screen, so the
    // whole mask is compared.
    EXPECT_EQ((SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP, full);
  }
  EXPECT_FALSE(bios::PeekKey());
}

TEST_F(WindowDisplayTest, MouseInTextCellsWithBothButtonsAndShortClicksKept) {
  // The dummy desktop (1024x768) opens the window at 720x540: 9 x 21.6 pixels a cell.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // The point (94, 111) lies inside cell (10, 5), not on its edge. The mouse driver counts 8 units
  // a cell, hence 80 and 40.
  motion.motion.x = 10 * 9 + 4, motion.motion.y = 5 * 216 / 10 + 3;
  Push(motion);
  window->Pump();
  mouse::Status status = mouse::GetStatus();
  EXPECT_EQ(status.x, 80);
  EXPECT_EQ(status.y, 40);
  EXPECT_EQ(status.buttons, 0);

  // The last pixel of the window belongs to the last cell, 79 by 24. The button event moves the
  // pointer too, without a motion event.
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 719, 539);
  window->Pump();
  status = mouse::GetStatus();
  EXPECT_EQ(status.buttons, 2);
  EXPECT_EQ(status.x, 79 * 8);
  EXPECT_EQ(status.y, 24 * 8);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 719, 539);
  window->Pump();
  EXPECT_EQ(mouse::GetStatus().buttons, 0);

  // Press and release arrive in the same pump. The press must still be reported once, or a program
  // that polls the state would miss a short click; the next query shows the release.
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0);
  window->Pump();
  EXPECT_EQ(mouse::GetStatus().buttons, 1);
  EXPECT_EQ(mouse::GetStatus().buttons, 0);
}

// The pointer follows the driver's state only when the window is pumped, so each change is
// followed by a pump.
TEST_F(WindowDisplayTest, TheHostPointerHidesWhileTheDriverShowsItsOwn) {
  window->Pump();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  mouse::Show();
  window->Pump();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  mouse::Hide();
  window->Pump();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(WindowDisplayTest, PresentTakesEveryModeAndAnEmptyFrame) {
  // Each frame is presented twice, the second time unchanged. The empty one has no pixels at all,
  // and a normal mode follows it to show that presenting goes on afterwards.
  for (auto [w, h] : {std::pair{720, 400}, {320, 200}, {1024, 768}, {640, 480}, {0, 0}, {720, 400}}) {
    vga::Frame frame{w, h, std::vector<uint8_t>(size_t(w) * h * 4, 0x80)};
    window->Present(frame);
    window->Present(frame);
  }
  vga::Frame text;
  vga::RenderFrame(text);
  window->Present(text);
  window->Pump();
}

TEST_F(WindowDisplayTest, TheSpaceAroundThePictureShowsTheBorderColour) {
  vga::Frame frame{320, 200, std::vector<uint8_t>(320 * 200 * 4, 0x80)};
  const uint8_t red[4] = {0xFF, 0x00, 0x00, 0xFF};
  // Copying bytes gives red, green, blue, alpha in memory whatever the machine's byte order; the
  // pixel is read back in the same order below.
  std::memcpy(&frame.border, red, 4);
  window->Present(frame);
  SDL_Window* shown = nullptr;  // the newest window of this test program
  for (Uint32 id = 1; id < 256; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) shown = w;
  SDL_Renderer* renderer = SDL_GetRenderer(shown);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  // 320x200 is shown at a whole multiple of 320x240, which leaves a margin in the window.
  uint8_t corner[4] = {};
  // In a window of 720x540 the doubled picture is 640x480, which leaves 40 pixels at the sides and
  // 30 above and below, so the corner pixel is border.
  SDL_Rect pixel{0, 0, 1, 1};
  ASSERT_EQ(SDL_RenderReadPixels(renderer, &pixel, SDL_PIXELFORMAT_RGBA32, corner, 4), 0) << SDL_GetError();
  EXPECT_EQ(std::memcmp(corner, red, 4), 0);
}

// The device opens with the first sound, when the display is next pumped.
TEST_F(WindowDisplayTest, TheAudioDevicePlaysTheMix) {
  // Each frame has two samples, left and right. The constant level lets the peak be compared
  // exactly: any change of volume on the way would show.
  sound::AddSource([](int16_t* stereo, int frames) { std::fill_n(stereo, frames * 2, int16_t(1234)); });
  window->Pump();
  // The device asks for sound in its own time, so the test polls, and the limit keeps it from
  // hanging when no sound is ever mixed.
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (sound::FramesMixed() == 0 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(sound::FramesMixed(), 0);
  EXPECT_EQ(sound::PeakLevel(), 1234);
}

TEST_F(WindowDisplayTest, WithoutASoundDeviceTheWindowStillOpens) {
  setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  std::unique_ptr<host::Display> silent = OpenWindow("window-display-test, silent");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_NE(silent, nullptr);
  silent->Present(vga::Frame{720, 400, std::vector<uint8_t>(720 * 400 * 4)});
  int source = sound::AddSource([](int16_t*, int) {});
  silent->Pump();  // the first sound finds no device: the program plays on to nobody
  silent->Pump();
  // The source is removed so that it does not stay in the mix after this test.
  sound::RemoveSource(source);
}

// The status is 0 although the program itself would end with 42: that value is reached only when
// no close was noticed for 5 seconds.
TEST_F(WindowDisplayTest, ClosingTheWindowEndsTheProgramWithStatus0AfterItsShutdownHooks) {
  for (Uint32 closing : {Uint32(SDL_WINDOWEVENT), Uint32(SDL_QUIT)}) {
    bool hookRan = false;
    int status = run::RunOn(*window, Config(), [&] {
      pc::AtShutdown([&] { hookRan = true; });
      SDL_Event e{};
      e.type = closing;
      // This field has a meaning only for the window event; the quit event is recognised by its
      // type alone.
      e.window.event = SDL_WINDOWEVENT_CLOSE;
      Push(e);
      auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (std::chrono::steady_clock::now() < giveUp) bios::PeekKey();
      pc::End(42);
    });
    EXPECT_EQ(status, 0) << closing;
    EXPECT_TRUE(hookRan) << closing;
  }
}

// A program that ends by itself leaves its last picture up until the user dismisses it; what is
// pushed here arrives a moment after the end, from another thread, as the user's input does.
TEST_F(WindowDisplayTest, TheLastPictureStaysUntilAKeyAClickOrACloseAfterTheEnd) {
  // Builds a key event without pushing it, so that a case can hold events for the other thread to
  // send later.
  auto key = [](SDL_Scancode code, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
  };
  SDL_Event click{}, close{}, quit{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  quit.type = SDL_QUIT;
  struct Case {
    const char* what;
    std::vector<SDL_Event> ignored;  // pushed first: none of them dismisses the picture
    SDL_Event dismiss;
  } cases[] = {
      {"a key", {key(SDL_SCANCODE_ESCAPE, SDL_KEYUP), key(SDL_SCANCODE_LSHIFT)}, key(SDL_SCANCODE_A)},
      {"a click", {}, click},
      {"the close button", {}, close},
      {"the desktop's quit", {}, quit},
  };
  for (const Case& c : cases) {
    // The user's thread reads this while the main thread is still in RunOn; -1 means that RunOn
    // has not returned.
    std::atomic<int> status = -1;
    std::thread user([&] {
      // The first wait lets the program end, the second gives an ignored event time to do its
      // wrong work. Only then is the status checked and the dismissing event sent.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      for (SDL_Event e : c.ignored) SDL_PushEvent(&e);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      EXPECT_EQ(status, -1) << c.what << ": still up";
      SDL_Event e = c.dismiss;
      SDL_PushEvent(&e);
    });
    // RunOn returns only once the picture is dismissed, so the status is still -1 while the
    // picture is up.
    status = run::RunOn(*window, Config(), [] {
      // A key of the program's last moments, still queued at the end, is the program's.
      SDL_Event late{};
      late.type = SDL_KEYDOWN;
      late.key.keysym.scancode = SDL_SCANCODE_SPACE;
      SDL_PushEvent(&late);
      pc::End(1);
    });
    // The thread uses the status and the case by reference, so it must finish before they go out
    // of scope.
    user.join();
    EXPECT_EQ(status.load(), 1) << c.what;
  }
}

// Unlike an end by the program itself, a requested end must not wait for the user to dismiss the
// picture; nothing is pushed here that could do so.
TEST_F(WindowDisplayTest, AfterAnEndRequestTheWindowClosesAtOnce) {
  auto started = std::chrono::steady_clock::now();
  int status = run::RunOn(*window, Config(), [] { host::RequestEnd(); bios::PeekKey(); });
  EXPECT_EQ(status, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

TEST(OpenWindow, GivesNothingWhereNoWindowCanOpen) {
  setenv("SDL_VIDEODRIVER", "no-such-display", 1);
  EXPECT_EQ(OpenWindow("window-display-test"), nullptr);
  // The variable belongs to the whole process, so the dummy driver is put back for whatever opens
  // a window next.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
}

// A DISPLAY whose server is gone: SDL would fall back to a driver that shows nothing.
TEST(OpenWindow, GivesNothingWhereTheDisplayDoesNotAnswer) {
  // The value is copied because setenv below may invalidate the pointer that getenv returned. An
  // unset variable and an empty one are treated alike and end up unset.
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  // With no driver named and no Wayland display, SDL has to choose for itself and meets the dead X
  // display.
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("WAYLAND_DISPLAY");
  setenv("DISPLAY", "/nonexistent/brisen-no-server:0", 1);
  EXPECT_EQ(OpenWindow("window-display-test"), nullptr);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (display.empty()) unsetenv("DISPLAY"); else setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
}  // namespace sdl
