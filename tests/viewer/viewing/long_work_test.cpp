// Long work inside one line: pattern repeats nested deep, and a line of megabytes. It ends within
// the file's budget, and a request to end the program (a closed window, Ctrl+C) is acted on at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/pc/host.h"
#include "platform/pc/pc.h"
#include "platform/run/run.h"
#include "tests/support/screen.h"
#include "tests/viewer/viewing/viewing_run.h"
#include "viewer/core/interpreter.h"

namespace viewing_test {
namespace {

// ^V ^Y: `pattern` drawn `count` times.
std::string PatternRepeat(const std::string& pattern, int count) {
  return std::string("\x16\x19") + char(pattern.size()) + pattern + char(count);
}

// Dots nested five deep, 255 times at each depth, in a file of a few hundred bytes.
std::string FreezingFile() {
  std::string pattern = ".";
  for (int depth = 0; depth < 5; ++depth) pattern = PatternRepeat(pattern, 255);
  return "before\r\n" + pattern + "\r\n" + pattern + "\r\nafter\r\n";
}

TEST(LongWork, NestedRepeatsEndWithinTheFilesBudgetInEveryMode) {
  for (const ViewMode& mode : kViewModes) {
    SCOPED_TRACE(mode.what);
    ViewingRun run;
    run.File("FREEZE.AVT", FreezingFile());
    bool returned = false;
    int32_t stepsLeft = -1;
    run.Run("wait 5\nkey Enter\n", [&] {
      ViewIn(mode, "FREEZE.AVT");
      stepsLeft = ExpansionStepsLeft();
      returned = true;
    });
    EXPECT_TRUE(returned);
    // The text views expand until the budget is spent, the second line's repeat not at all.
    bool expands = mode.name != kModeVga && mode.storeRows == 0;
    EXPECT_EQ(stepsLeft == 0, expands);
  }
}

// A display that asks for the end of the program, as a closed window does, the first time it is
// served once `begun` holds.
class ClosingDisplay : public host::Display {
 public:
  explicit ClosingDisplay(std::function<bool()> begun) : begun_(std::move(begun)) {}
  void Present(const vga::Frame&) override {}
  void Pump() override {
    if (requested_ || !begun_()) return;
    requested_ = true;
    stepsAtRequest = ExpansionStepsLeft();
    host::RequestEnd();
  }
  bool HasPointer() const override { return false; }
  bool WantsFrames() const override { return false; }
  int32_t stepsAtRequest = -1;

 private:
  std::function<bool()> begun_;
  bool requested_ = false;
};

TEST(LongWork, AnEndRequestDuringAnExpansionEndsItAtOnce) {
  for (const ViewMode& mode : {kViewModes[0], kViewModes[2]}) {
    SCOPED_TRACE(mode.what);
    testing_support::TempDir art;
    art.Write("FREEZE.AVT", FreezingFile());
    pc::Config config = testing_support::VirtualConfig();
    config.hostStartDir = art.path();
    int32_t full = -1;
    ClosingDisplay display([&] { return full > 0 && ExpansionStepsLeft() < full; });
    bool returned = false;
    int status = run::RunOn(display, config, [&] {
      full = ExpansionStepsLeft();
      ViewIn(mode, "FREEZE.AVT");
      returned = true;
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(returned);
    ASSERT_GT(display.stepsAtRequest, 0);
    // The expansion is served every few thousand steps, a few milliseconds of work at most.
    EXPECT_LE(display.stepsAtRequest - ExpansionStepsLeft(), 4096);
  }
}

TEST(LongWork, AnEndRequestWhileALongLineIsReadEndsItAtOnce) {
  // Megabytes that draw on one cell and never fill the screen, then a line at row 5.
  const std::string marker = "the end of the line";
  std::string file;
  for (int i = 0; i < 2 << 20; ++i) file += "\x1b[Hy";
  file += "\x1b[5H" + marker + "\r\n";
  for (const ViewMode& mode : {kViewModes[0], kViewModes[1]}) {
    SCOPED_TRACE(mode.what);
    testing_support::TempDir art;
    art.Write("LONG.ANS", file);
    pc::Config config = testing_support::VirtualConfig();
    config.hostStartDir = art.path();
    ClosingDisplay display([] { return screen::Char(1, 1) == 'y'; });
    bool returned = false;
    int status = run::RunOn(display, config, [&] {
      ViewIn(mode, "LONG.ANS");
      returned = true;
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(returned);
    EXPECT_EQ(screen::Dump().find(marker), std::string::npos);
  }
}

// The program run as main runs it, headless with a script in the art folder; signal() is called
// from another thread once the program has begun. The exit status.
int RunMainSignalled(const testing_support::TempDir& art, const std::function<void()>& program,
                     const std::function<void()>& signal) {
  art.Write("view.script", "wait 10000\nkey Enter\n");
  setenv("BRISEN_DISPLAY", "headless", 1);
  setenv("BRISEN_SCRIPT", (art.path() + "/view.script").c_str(), 1);
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(art.path());
  std::atomic<bool> begun = false;
  std::thread sender([&] {
    while (!begun) std::this_thread::yield();
    signal();
  });
  testing::internal::CaptureStderr();
  int status = run::Main("brisenview", [&] {
    begun = true;
    program();
  });
  testing::internal::GetCapturedStderr();
  sender.join();
  std::filesystem::current_path(before);
  unsetenv("BRISEN_DISPLAY");
  unsetenv("BRISEN_SCRIPT");
  return status;
}

// SIGTERM sent from outside while the expansion runs ends the run at once through its shutdown
// hooks, with the status a shell expects of it: 128 + 15.
TEST(LongWork, ASigtermDuringAnExpansionEndsTheRunWithItsStatus) {
  testing_support::TempDir art;
  art.Write("FREEZE.AVT", FreezingFile());
  bool hookRan = false, returned = false;
  int status = RunMainSignalled(
      art,
      [&] {
        pc::AtShutdown([&] { hookRan = true; });
        ViewIn(kViewModes[0], "FREEZE.AVT");
        returned = true;
      },
      [] { kill(getpid(), SIGTERM); });
  EXPECT_EQ(status, 143);
  EXPECT_TRUE(hookRan);
  EXPECT_FALSE(returned);
}

// SIGTERM while a line of 4 GiB of NULs is read ends the run within a fifth of a second, with its
// status, whichever text view reads it.
TEST(LongWork, ASigtermDuringAFourGibLineEndsTheRunWithinAFifthOfASecond) {
  for (const ViewMode& mode : {kViewModes[0], kViewModes[2]}) {
    SCOPED_TRACE(mode.what);
    testing_support::TempDir art;
    art.WriteSparse("ENDLESS.ANS", "first\r", (uint64_t(1) << 32) - 1);
    std::chrono::steady_clock::time_point sent;
    bool returned = false;
    int status = RunMainSignalled(
        art,
        [&] {
          ViewIn(mode, "ENDLESS.ANS");
          returned = true;
        },
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(300));  // well inside the line
          sent = std::chrono::steady_clock::now();
          kill(getpid(), SIGTERM);
        });
    auto ended = std::chrono::steady_clock::now();
    EXPECT_EQ(status, 143);
    EXPECT_FALSE(returned);
    EXPECT_LT(ended - sent, std::chrono::milliseconds(200));
  }
}

}  // namespace
}  // namespace viewing_test
