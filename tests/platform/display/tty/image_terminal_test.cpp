// The picture probe on a pseudo-terminal that the test plays itself, answering the device
// attributes query as a terminal with or without sixels would, and with or without its size in
// pixels: what the backend then sends for a graphics mode.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/display/tty/detail/image_protocols.h"
#include "tests/support/machine_fixture.h"

namespace tty {
namespace {

using Clock = std::chrono::steady_clock;

class FakeTerminal {
 public:
  // The probe on a new terminal of that size; `reply` answers its device attributes query.
  FakeTerminal(const std::vector<std::string>& environment, winsize size, std::string reply)
      : reply_(std::move(reply)) {
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "TMUX", "KITTY_WINDOW_ID", "TERM_PROGRAM", "COLORTERM"})
        unsetenv(name);
      setenv("BRISEN_DISPLAY", "terminal", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      for (const std::string& assignment : environment) putenv(const_cast<char*>(assignment.c_str()));
      execl(PICTURE_PROBE, PICTURE_PROBE, nullptr);
      _exit(127);
    }
  }
  ~FakeTerminal() {
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  // Reads what the program sends until `text` has come after the byte `from` (answering the query
  // on the way).
  bool AwaitOutput(const std::string& text, double seconds = 20, size_t from = 0) {
    auto giveUp = Clock::now() + std::chrono::duration<double>(seconds);
    while (output_.find(text, from) == std::string::npos) {
      if (Clock::now() > giveUp) return false;
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, 50) <= 0) continue;
      char buffer[65536];
      ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) return false;
      output_.append(buffer, size_t(got));
      if (!answered_ && output_.find(kDeviceAttributesQuery) != std::string::npos) {
        answered_ = true;
        Type(reply_);
      }
    }
    return true;
  }
  void Type(const std::string& bytes) const { EXPECT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  // The exit status once the program has ended.
  int AwaitEnd() {
    AwaitOutput("\x1b[?1049l", 20);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  const std::string& Output() const { return output_; }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  std::string reply_, output_;
  bool answered_ = false;
};

constexpr char kUpperHalfBlock[] = "\u2580";
constexpr char kSixelStart[] = "\x1bP0;1;0q";
// A click in the middle of the terminal, cell 41,13.
constexpr char kClick[] = "\x1b[<0;41;13M\x1b[<0;41;13m";

class ImageTerminalTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  std::string MouseNote() const { return "PROBE_OUT=" + dir.path() + "/mouse"; }
  std::string Mouse() const {
    std::ifstream in(dir.path() + "/mouse");
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

// 80x25 cells of 10x20 pixels: the last row kept free, 640x480 pixels from column 9.
TEST_F(ImageTerminalTest, ATerminalThatRepliesSixelsAndItsPixelSizeGetsASixelPicture) {
  FakeTerminal terminal({"TERM=xterm-256color", MouseNote()}, {25, 80, 800, 500}, "\x1b[?62;4;22c");
  ASSERT_TRUE(terminal.AwaitOutput(std::string("\x1b[1;9H") + kSixelStart + "\"1;1;640;480#0;2;0;0;67")) << testing::PrintToString(terminal.Output());
  terminal.Type(kClick);
  EXPECT_EQ(terminal.AwaitEnd(), 0);
  // 64 of the mode's 40 columns, 24 of its 25 rows.
  EXPECT_EQ(Mouse(), "160,104\n");
}

TEST_F(ImageTerminalTest, HalfBlocksWhereTheTerminalHasNoSixelsOrDoesNotTellItsPixels) {
  struct Case {
    const char* what;
    winsize size;
    const char* reply;
  } cases[] = {
      {"no sixels", {25, 80, 800, 500}, "\x1b[?62;22c"},
      {"no pixel size", {25, 80, 0, 0}, "\x1b[?62;4;22c"},
      {"no reply", {25, 80, 800, 500}, ""},
  };
  for (const Case& c : cases) {
    FakeTerminal terminal({"TERM=xterm-256color"}, c.size, c.reply);
    EXPECT_TRUE(terminal.AwaitOutput(kUpperHalfBlock)) << c.what;
    // Long enough for a late reply to have turned the picture into sixels.
    terminal.AwaitOutput(kSixelStart, 0.5);
    terminal.Type("\x1b");
    EXPECT_EQ(terminal.AwaitEnd(), 0) << c.what;
    EXPECT_EQ(terminal.Output().find(kSixelStart), std::string::npos) << c.what;
  }
}

// Kitty scales the picture to the cells it is given: 64x24 of 10x20 pixels, twice 320x240.
TEST_F(ImageTerminalTest, KittyGetsItsOwnImagesAskingNothingAndHasThemRemovedAtTheEnd) {
  FakeTerminal terminal({"TERM=xterm-kitty", MouseNote()}, {25, 80, 800, 500}, "");
  ASSERT_TRUE(terminal.AwaitOutput(std::string("\x1b[1;9H") + std::string(kKittyDeleteAll) +
                                   "\x1b_Ga=T,f=32,o=z,q=2,C=1,i=1,s=320,v=200,c=64,r=24,"))
      << testing::PrintToString(terminal.Output().substr(0, 400));
  EXPECT_EQ(terminal.Output().find(kDeviceAttributesQuery), std::string::npos);
  // A new palette changes no cell, but the picture.
  size_t first = terminal.Output().size();
  terminal.Type("x");
  EXPECT_TRUE(terminal.AwaitOutput("\x1b_Ga=T", 5, first));
  terminal.Type(kClick);
  EXPECT_EQ(terminal.AwaitEnd(), 0);
  std::string end = terminal.Output().substr(terminal.Output().rfind("\x1b[?1049l") - 100);
  EXPECT_NE(end.find(kKittyDeleteAll), std::string::npos);
  EXPECT_EQ(Mouse(), "160,104\n");
}

// An editor's shell buffer would show the escape sequences as text.
TEST_F(ImageTerminalTest, ADumbTerminalGetsNoEscapeSequencesButANote) {
  FakeTerminal terminal({"TERM=dumb"}, {25, 80, 800, 500}, "");
  EXPECT_TRUE(terminal.AwaitOutput("brisen-picture-probe: there is no terminal to draw in; running headless"));
  EXPECT_EQ(terminal.AwaitEnd(), 0);
  EXPECT_EQ(terminal.Output().find('\x1b'), std::string::npos) << testing::PrintToString(terminal.Output());
}

}  // namespace
}  // namespace tty
