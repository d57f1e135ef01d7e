// The window backend end to end: the probe program runs in a window on a private Xvfb server,
// keys and the mouse come through the X server (xdotool), and the window's picture must be the
// headless screenshot of the same session as a 4:3 monitor shows it.
#include <fcntl.h>
#include <sys/prctl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/common/picture_geometry.h"
#include "tests/platform/display/sdl/x_connection.h"
#include "tests/support/gif_fixture.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/sauce_fixture.h"

namespace sdl {
namespace {

using Clock = std::chrono::steady_clock;
using Env = std::vector<std::pair<std::string, std::string>>;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

pid_t Spawn(const std::vector<std::string>& argv, const Env& env, const std::string& stdoutPath = "",
            int keepFd = -1, const std::string& directory = "") {
  pid_t pid = fork();
  if (pid != 0) return pid;
  // A test killed on its time limit takes its X server and programs with it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(126);
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
  if (!stdoutPath.empty()) {
    int fd = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
  }
  for (int fd = 3; fd < 256; ++fd)
    if (fd != keepFd) close(fd);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// The exit status, or nothing when the process had to be killed after `seconds`.
std::optional<int> WaitExit(pid_t pid, double seconds) {
  auto giveUp = Clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > giveUp) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? std::optional(WEXITSTATUS(status)) : std::optional(128 + WTERMSIG(status));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits up to `seconds` until the process has a file of that name open and read past `offset`.
bool AwaitReadPast(pid_t pid, const std::string& name, long long offset, double seconds) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd", infos = "/proc/" + std::to_string(pid) + "/fdinfo/";
  auto giveUp = Clock::now() + std::chrono::duration<double>(seconds);
  do {
    std::error_code gone;
    for (const auto& fd : std::filesystem::directory_iterator(fds, gone)) {
      if (std::filesystem::read_symlink(fd.path(), gone).filename() != name) continue;
      long long position = -1;
      std::ifstream(infos + fd.path().filename().string()).ignore(8, '\t') >> position;
      if (position > offset) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (Clock::now() < giveUp);
  return false;
}

std::optional<vga::Frame> ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  vga::Frame frame{int(image.width), int(image.height), std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, frame.rgba.data(), 0, nullptr)) return std::nullopt;
  return frame;
}

const char kProbeTitle[] = "brisen-window-probe";

class XvfbWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!OnPath("Xvfb") || !OnPath("xdotool")) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    server = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                    "tcp"},
                   {}, "/dev/null", fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    displayName = ":" + number;
    x = new xtest::Connection(displayName);
    if (!x->Open()) TearDownTestSuite();
  }
  static void TearDownTestSuite() {
    delete x;
    x = nullptr;
    if (server > 0) {
      kill(server, SIGTERM);
      WaitExit(server, 5);
    }
    server = -1;
  }
  void SetUp() override {
    if (!x) GTEST_SKIP() << "no Xvfb and xdotool to run a window on";
  }

  Env WindowEnv() const {
    // In a sanitizer build, D-Bus and Mesa inside the window's system libraries keep a few
    // allocations to the end; the backend's own memory is checked in-process by sdl_display_test.
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {{"DISPLAY", displayName},
            {"WAYLAND_DISPLAY", ""},
            {"BRISEN_DISPLAY", "window"},
            {"SDL_VIDEODRIVER", "x11"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"}};
  }
  void Tool(const std::vector<std::string>& argv) const {
    std::optional<int> status = WaitExit(Spawn(argv, {{"DISPLAY", displayName}}), 10);
    ASSERT_EQ(status, 0) << argv[0] << " " << argv[1];
  }

  // Pixels whose colour differs, leaving out the rows [skipFrom, skipTo) of the picture; every
  // pixel when the sizes differ.
  static size_t Differences(const vga::Frame& a, const vga::Frame& b, int skipFrom = 0, int skipTo = 0) {
    if (a.width != b.width || a.height != b.height) return size_t(-1);
    size_t differing = 0;
    for (int y = 0; y < a.height; ++y) {
      if (y >= skipFrom && y < skipTo) continue;
      for (size_t i = size_t(y) * a.width * 4; i < size_t(y + 1) * a.width * 4; i += 4)
        differing += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
    }
    return differing;
  }

  // Waits until the window shows the picture, up to `seconds`; the differing pixels at the end.
  static size_t AwaitPicture(xtest::WindowId window, const vga::Frame& expected, double seconds,
                             int skipFrom = 0, int skipTo = 0) {
    size_t differing = 0;
    auto giveUp = Clock::now() + std::chrono::duration<double>(seconds);
    do {
      differing = Differences(x->Capture(window), expected, skipFrom, skipTo);
      if (differing == 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (Clock::now() < giveUp);
    return differing;
  }

  // A headless shot as the window shows it on the 1280x1024 screen: the 720x540 monitor picture.
  static std::optional<vga::Frame> MonitorPicture(const std::string& png) {
    std::optional<vga::Frame> shot = ReadPng(png);
    if (!shot || shot->width != 720 || shot->height != 400) return std::nullopt;
    vga::Frame picture{720, 540, {}};
    display::ScaleToPicture(*shot, {720, 540}, picture.rgba);
    return picture;
  }

  // Runs the probe headless through a script that ends with "shot expected"; whether it ran.
  bool ShotHeadless(const std::string& script, Env env = {}) const {
    std::ofstream(dir.path() + "/headless.script") << script;
    env.insert(env.end(), {{"BRISEN_DISPLAY", "headless"},
                           {"BRISEN_SCRIPT", dir.path() + "/headless.script"},
                           {"BRISEN_SHOTS", dir.path()}});
    return WaitExit(Spawn({WINDOW_PROBE}, env, "/dev/null"), 20) == 0;
  }

  // A shot as an output area of the given size shows it: scaled whole into its place, black around.
  static vga::Frame Placed(const vga::Frame& shot, display::Size output) {
    display::Rect place = display::PictureRect(output, display::MonitorSize({shot.width, shot.height}));
    std::vector<uint8_t> picture;
    display::ScaleToPicture(shot, {place.w, place.h}, picture);
    vga::Frame placed{output.w, output.h, std::vector<uint8_t>(size_t(output.w) * output.h * 4, 0)};
    for (size_t i = 3; i < placed.rgba.size(); i += 4) placed.rgba[i] = 255;
    for (int y = 0; y < place.h; ++y)
      std::copy_n(&picture[size_t(y) * place.w * 4], size_t(place.w) * 4,
                  &placed.rgba[(size_t(place.y + y) * output.w + place.x) * 4]);
    return placed;
  }

  static inline pid_t server = -1;
  static inline std::string displayName;
  static inline xtest::Connection* x = nullptr;
  testing_support::TempDir dir;
};

TEST_F(XvfbWindowTest, KeysAndMouseThroughTheXServerGiveTheHeadlessPicture) {
  ASSERT_TRUE(ShotHeadless("type \"Brisen 94\"\n"
                           "key F1\nkey Shift+Tab\nkey Up\nkey Ctrl+C\nkey Alt+X\n"
                           "move 10 5\nclick 10 5 left\n"
                           "wait 0.5\nshot expected\n"));
  std::optional<vga::Frame> expected = MonitorPicture(dir.path() + "/expected.png");
  ASSERT_TRUE(expected);

  std::string out = dir.path() + "/window.out";
  pid_t probe = Spawn({WINDOW_PROBE}, WindowEnv(), out);
  xtest::WindowId window = x->FindWindow(kProbeTitle, 10);
  ASSERT_NE(window, 0u) << "no window titled " << kProbeTitle;
  std::string id = std::to_string(window);
  Tool({"xdotool", "windowfocus", "--sync", id});
  Tool({"xdotool", "type", "--delay", "20", "Brisen 94"});
  Tool({"xdotool", "key", "--delay", "20", "F1", "shift+Tab", "Up", "ctrl+c", "alt+x"});
  // The middle of cell (column 9, row 4) at 9 x 21.6 window pixels a cell.
  Tool({"xdotool", "mousemove", "--window", id, "85", "96"});
  Tool({"xdotool", "click", "1"});

  EXPECT_EQ(AwaitPicture(window, *expected, 10), 0u) << "pixels that differ from the headless shot";

  // At a size that is no whole multiple, the picture is the evenly scaled one (every row of
  // cells, every line of the font the same height; the scaling's own test measures them).
  Tool({"xdotool", "windowsize", id, "1000", "750"});
  std::optional<vga::Frame> shot = ReadPng(dir.path() + "/expected.png");
  ASSERT_TRUE(shot);
  vga::Frame even{1000, 750, {}};
  display::ScaleToPicture(*shot, {1000, 750}, even.rgba);
  EXPECT_EQ(AwaitPicture(window, even, 10), 0u) << "pixels that differ from the even picture at 1000x750";

  // The program ends on Esc; its last picture stays, the title saying so, until the next key.
  Tool({"xdotool", "key", "Escape"});
  EXPECT_EQ(x->FindWindow(std::string(kProbeTitle) + " (ended: a key or a click closes)", 10), window);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(AwaitPicture(window, even, 1), 0u) << "the last picture, kept";
  EXPECT_EQ(waitpid(probe, nullptr, WNOHANG), 0) << "still open";
  Tool({"xdotool", "key", "space"});
  EXPECT_EQ(WaitExit(probe, 5), 0);
  EXPECT_EQ(ReadFile(out), "probe: shut down\n");
}

TEST_F(XvfbWindowTest, ClosingTheWindowEndsTheProgramAtOnceWithStatus0) {
  std::string out = dir.path() + "/window.out";
  pid_t probe = Spawn({WINDOW_PROBE}, WindowEnv(), out);
  xtest::WindowId window = x->FindWindow(kProbeTitle, 10);
  ASSERT_NE(window, 0u);
  x->RequestClose(window);
  // At once: well within the seconds that a heavily loaded machine can take to schedule it.
  EXPECT_EQ(WaitExit(probe, 5), 0);
  EXPECT_EQ(ReadFile(out), "probe: shut down\n");
}

// This X server runs no window manager, so nobody would act on a request for full screen:
// Alt+Enter lays the window over the whole screen itself, with the picture laid out for it, and
// the second puts it back as it was.
TEST_F(XvfbWindowTest, AltEnterWithoutAWindowManagerCoversTheScreenAndComesBack) {
  // The host pointer ends in the screen's bottom-right corner, over the bottom-right cell.
  ASSERT_TRUE(ShotHeadless("move 80 25\nwait 0.5\nshot expected\n"));
  std::optional<vga::Frame> shot = ReadPng(dir.path() + "/expected.png");
  std::optional<vga::Frame> windowed = MonitorPicture(dir.path() + "/expected.png");
  ASSERT_TRUE(shot && windowed);
  const display::Size screen{1280, 1024};
  const vga::Frame covering = Placed(*shot, screen);

  Tool({"xdotool", "mousemove", "0", "0"});
  pid_t probe = Spawn({WINDOW_PROBE}, WindowEnv(), "/dev/null");
  xtest::WindowId window = x->FindWindow(kProbeTitle, 10);
  ASSERT_NE(window, 0u);
  std::string id = std::to_string(window);
  Tool({"xdotool", "windowfocus", "--sync", id});
  Tool({"xdotool", "key", "alt+Return"});
  Tool({"xdotool", "mousemove", std::to_string(screen.w - 1), std::to_string(screen.h - 1)});
  EXPECT_EQ(AwaitPicture(window, covering, 10), 0u) << "pixels that differ from the picture for the whole screen";

  Tool({"xdotool", "key", "alt+Return"});
  EXPECT_EQ(AwaitPicture(window, *windowed, 10), 0u) << "pixels that differ from the 720x540 window's picture";
  x->RequestClose(window);
  EXPECT_EQ(WaitExit(probe, 5), 0);
}

// Colours turned over a still picture reach the window as the few pixels they change, scaled
// into place on their own: the picture it ends with is the whole picture scaled at once.
TEST_F(XvfbWindowTest, TurnedColoursGiveThePictureScaledWhole) {
  ASSERT_TRUE(ShotHeadless("wait 3\nshot expected\n", {{"PROBE_PALETTE", "1"}}));
  std::optional<vga::Frame> shot = ReadPng(dir.path() + "/expected.png");
  ASSERT_TRUE(shot && shot->width == 320 && shot->height == 200);

  Env env = WindowEnv();
  env.emplace_back("PROBE_PALETTE", "1");
  pid_t probe = Spawn({WINDOW_PROBE}, env, "/dev/null");
  xtest::WindowId window = x->FindWindow(kProbeTitle, 10);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(AwaitPicture(window, Placed(*shot, {720, 540}), 10), 0u) << "pixels that differ from the whole picture";
  x->RequestClose(window);
  EXPECT_EQ(WaitExit(probe, 5), 0);
}

// Every signal that asks for the end closes the window and ends the program through its
// shutdown hooks, with 128 + the signal.
TEST_F(XvfbWindowTest, AnEndingSignalEndsTheProgramThroughItsShutdown) {
  for (int number : {SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGPIPE, SIGALRM}) {
    SCOPED_TRACE(strsignal(number));
    std::string out = dir.path() + "/window.out";
    pid_t probe = Spawn({WINDOW_PROBE}, WindowEnv(), out);
    ASSERT_NE(x->FindWindow(kProbeTitle, 10), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the program under way in it
    kill(probe, number);
    EXPECT_EQ(WaitExit(probe, 5), 128 + number);
    EXPECT_EQ(ReadFile(out), "probe: shut down\n");
  }
}

#ifdef BRISENVIEW
// The viewer's file menu, driven the same way in a window and headless. The title bar's glint
// runs on the clock, so its row (17) is left out of the comparison.
TEST_F(XvfbWindowTest, TheViewersMenuInTheWindowFollowsTheKeysAsHeadless) {
  dir.Write("art/first.ans", "\x1b[1;33mfirst\x1b[0m\r\n");
  dir.Write("art/second.asc", "second\r\n");
  dir.Write("art/third.gif", "GIF87a");
  // A person's keys come one at a time: the menu may empty the keyboard buffer after a key. A
  // second apart, each key is handled before the next comes, however loaded the machine.
  std::ofstream(dir.path() + "/menu.script") << "wait 10\nshot menu\n"
                                                "key Down\nwait 1\nkey Down\nwait 1\nkey Space\nwait 1\n"
                                                "key Right\nwait 1\nkey Right\nwait 1\nshot moved\n";
  std::optional<int> headless = WaitExit(Spawn({BRISENVIEW}, {{"BRISEN_DISPLAY", "headless"},
                                                              {"BRISEN_SCRIPT", dir.path() + "/menu.script"},
                                                              {"BRISEN_SHOTS", dir.path()}},
                                               "/dev/null", -1, dir.path() + "/art"),
                                         30);
  ASSERT_EQ(headless, 0);
  std::optional<vga::Frame> menu = MonitorPicture(dir.path() + "/menu.png");
  std::optional<vga::Frame> moved = MonitorPicture(dir.path() + "/moved.png");
  ASSERT_TRUE(menu && moved);
  const int glintFrom = 16 * 16 * 540 / 400, glintTo = (17 * 16 * 540 + 399) / 400;

  // The pointer stays where the program put it only while the host pointer is off the window.
  Tool({"xdotool", "mousemove", "0", "0"});
  pid_t viewer = Spawn({BRISENVIEW}, WindowEnv(), "/dev/null", -1, dir.path() + "/art");
  xtest::WindowId window = x->FindWindow("brisenview", 10);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(AwaitPicture(window, *menu, 20, glintFrom, glintTo), 0u) << "the menu";
  std::string id = std::to_string(window);
  Tool({"xdotool", "windowfocus", "--sync", id});
  // Each key pressed and let go at once (a key held half a second would repeat), then a pause.
  for (const char* key : {"Down", "Down", "space", "Right", "Right"}) {
    Tool({"xdotool", "key", key});
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  EXPECT_EQ(AwaitPicture(window, *moved, 10, glintFrom, glintTo), 0u) << "after the keys";
  x->RequestClose(window);
  EXPECT_EQ(WaitExit(viewer, 5), 0);
}

// The window's title names the entry under the cursor by its real name, with its SAUCE credit
// where it has one; the wheel moves the cursor three entries a notch.
TEST_F(XvfbWindowTest, TheTitleNamesTheEntryAndTheWheelMovesTheCursor) {
  dir.Write("art/A.ANS", "a\r\n");
  dir.Write("art/very-long-name.ans", testing_support::WithSauce("piece\r\n", "Dawn", "Ink", "Brisen", "19960412"));
  const std::string dash = " \u2014 ", top = "." + dash + "brisenview",
                    credited = "very-long-name.ans" + dash + "\u201CDawn\u201D by Ink / Brisen, 1996" + dash + "brisenview";
  pid_t viewer = Spawn({BRISENVIEW}, WindowEnv(), "/dev/null", -1, dir.path() + "/art");
  xtest::WindowId window = x->FindWindow(top, 30);
  ASSERT_NE(window, 0u) << "no window titled " << top;
  std::string id = std::to_string(window);
  Tool({"xdotool", "mousemove", "--window", id, "360", "270"});
  auto awaitTitle = [&](const std::string& title) {
    for (auto giveUp = Clock::now() + std::chrono::seconds(10); Clock::now() < giveUp;) {
      if (x->Title(window) == title) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  };
  Tool({"xdotool", "click", "5"});  // a notch towards the user: down
  EXPECT_TRUE(awaitTitle(credited)) << x->Title(window);
  Tool({"xdotool", "windowfocus", "--sync", id});
  Tool({"xdotool", "key", "Up"});
  EXPECT_TRUE(awaitTitle("A.ANS" + dash + "brisenview")) << x->Title(window);
  Tool({"xdotool", "click", "4"});
  EXPECT_TRUE(awaitTitle(top)) << x->Title(window);
  x->RequestClose(window);
  EXPECT_EQ(WaitExit(viewer, 5), 0);
}

// Whether the process holds the host file open (the view reads it).
bool HoldsOpen(pid_t pid, const std::string& path) {
  std::error_code error;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
    if (std::filesystem::read_symlink(fd.path(), error) == path) return true;
  return false;
}

// SIGTERM while the view reads a line of 4 GiB of NULs ends the viewer in a window within a fifth
// of a second, with 128 + 15.
TEST_F(XvfbWindowTest, ASigtermDuringAFourGibLineEndsTheViewerWithin200Ms) {
  dir.WriteSparse("art/ENDLESS.ANS", "first\r", (uint64_t(1) << 32) - 1);
  const std::string file = std::filesystem::canonical(dir.path() + "/art/ENDLESS.ANS").string();
  pid_t viewer = Spawn({BRISENVIEW, "ENDLESS.ANS"}, WindowEnv(), "/dev/null", -1, dir.path() + "/art");
  xtest::WindowId window = x->FindWindow("brisenview", 10);
  ASSERT_NE(window, 0u);
  Tool({"xdotool", "windowfocus", "--sync", std::to_string(window)});
  auto giveUp = Clock::now() + std::chrono::seconds(20);
  while (!HoldsOpen(viewer, file) && Clock::now() < giveUp) {
    Tool({"xdotool", "key", "Return"});  // past the opening screen, then the file chosen
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  ASSERT_TRUE(HoldsOpen(viewer, file)) << "the view never began";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(HoldsOpen(viewer, file)) << "the line is read";
  auto sent = Clock::now();
  kill(viewer, SIGTERM);
  EXPECT_EQ(WaitExit(viewer, 5), 143);
  EXPECT_LT(Clock::now() - sent, std::chrono::milliseconds(200));
}
#endif

#ifdef GIFLOADER
// Megabytes of clear codes keep giflib inside the read of the picture's first row for seconds. A
// SIGTERM meanwhile ends the program at once through its shutdown, with the status a shell expects.
TEST_F(XvfbWindowTest, SigtermWhileAPictureOfClearCodesIsDecodedEndsTheProgramAtOnce) {
  testing_support::GifParts picture = testing_support::EncodeGif({.width = 640, .height = 480});
  dir.Write("xxx01.gfx", testing_support::WithCodes(picture, testing_support::ClearCodes(8 << 20) +
                                                                 testing_support::LzwCodes(picture)));
  pid_t loader = Spawn({GIFLOADER}, WindowEnv(), "/dev/null", -1, dir.path());
  // The drawing is under way once the file is read well past its header.
  ASSERT_TRUE(AwaitReadPast(loader, "xxx01.gfx", 1 << 20, 30));
  kill(loader, SIGTERM);
  Clock::time_point sent = Clock::now();
  std::optional<int> status = WaitExit(loader, 10);
  EXPECT_LT(Clock::now() - sent, std::chrono::milliseconds(200));
  EXPECT_EQ(status, 143);
}
#endif

}  // namespace
}  // namespace sdl
