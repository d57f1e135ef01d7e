#include "platform/time/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/bios/keyboard.h"
#include "platform/bios/video.h"
#include "platform/machine/cpu.h"
#include "platform/machine/memory.h"
#include "platform/pc/host.h"
#include "platform/pc/pc.h"
#include "tests/support/machine_fixture.h"

namespace {

using testing_support::MachineTest;

// The PC timer's rate, about 18.2 ticks a second, so one tick lasts about 55 ms.
constexpr double kTickRate = 1193180.0 / 65536.0;

// A display that notes when it is pumped and presented, with scripted event times.
struct RecordingDisplay final : host::Display {
  // Must be in ascending order, because Pump and NextEventTime look at the front alone.
  std::vector<timing::Micros> events;
  std::vector<timing::Micros> pumps;
  int frames = 0;
  bool wantsFrames = false;
  void Present(const vga::Frame&) override { ++frames; }
  void Pump() override {
    // The time is noted first, then the events now due are dropped, so NextEventTime never offers
    // one that has already been served.
    pumps.push_back(timing::Now());
    while (!events.empty() && events.front() <= timing::Now()) events.erase(events.begin());
  }
  bool HasPointer() const override { return false; }
  std::optional<timing::Micros> NextEventTime() const override {
    if (events.empty()) return std::nullopt;
    return events.front();
  }
  bool WantsFrames() const override { return wantsFrames; }
};

class ClockTest : public MachineTest {
 protected:
  // The tests attach displays that live on their own stack, so the host must not keep the pointer
  // for the next test.
  void TearDown() override { host::Attach(nullptr); }
};

TEST_F(ClockTest, IdleKeyboardPollsAdvanceVirtualTimeOneMillisecondEach) {
  double start = timing::SecondsSinceMidnight();
  int polls = 0;
  while (timing::SecondsSinceMidnight() - start < 300) {
    ASSERT_FALSE(bios::PeekKey());
    ++polls;
  }
  // 300 seconds at 1 ms a poll make 300,000 polls. The time of day moves in ticks of about 55 ms,
  // so the loop can end some 55 polls off, within the 100 allowed.
  EXPECT_NEAR(polls, 300'000, 100);
  EXPECT_NEAR(double(timing::Now()), 300e6, 0.1e6);
}

TEST_F(ClockTest, PollAfterWorkDoesNotRest) {
  timing::MarkBusy();
  bios::PeekKey();
  // Work marked since the last poll makes this one free; the next finds no new work and rests for
  // 1 ms.
  EXPECT_EQ(timing::Now(), 0);
  bios::PeekKey();
  EXPECT_EQ(timing::Now(), 1000);
}

TEST_F(ClockTest, VirtualSleepsAdvanceExactly) {
  timing::Sleep(794);
  EXPECT_EQ(timing::Now(), 794);
  timing::SleepMs(5);
  EXPECT_EQ(timing::Now(), 5794);
  timing::SleepUntil(10'000);
  EXPECT_EQ(timing::Now(), 10'000);
  timing::SleepUntil(3'000);  // already past
  timing::Sleep(-5);
  EXPECT_EQ(timing::Now(), 10'000);
}

TEST_F(ClockTest, VirtualSleepStopsAtEveryDisplayEvent) {
  RecordingDisplay display;
  display.events = {2'000'000, 5'000'000, 12'000'000};
  host::Attach(&display);
  timing::Sleep(10'000'000);
  EXPECT_EQ(timing::Now(), 10'000'000);
  // The sleep is split at 2 s and 5 s and pumps once more at its end. The event at 12 s lies
  // beyond it and causes no pump.
  EXPECT_EQ(display.pumps, (std::vector<timing::Micros>{2'000'000, 5'000'000, 10'000'000}));
}

TEST_F(ClockTest, FramesArePresentedAtMostSeventyTimesAMachineSecond) {
  RecordingDisplay display;
  display.wantsFrames = true;
  host::Attach(&display);
  // A screen that changes all the time (an unchanged one is not presented again).
  for (int i = 0; i < 1000; ++i) {
    // Changes a character in text memory before each poll, so there is something new to show; 1000
    // polls of 1 ms make the one second measured.
    ++*mem::Ram(0xB8000);
    timing::IdlePoll();
  }
  EXPECT_GE(display.frames, 66);
  EXPECT_LE(display.frames, 71);
}

TEST_F(ClockTest, AnIdleScreenIsPresentedOnceAndThenOnlyWhenItChanges) {
  bios::SetCursorShape(0x20, 0);  // no cursor blinking either
  RecordingDisplay display;
  display.wantsFrames = true;
  host::Attach(&display);
  for (int i = 0; i < 1000; ++i) timing::IdlePoll();
  EXPECT_EQ(display.frames, 1);
  *mem::Ram(0xB8000) = 'x';
  for (int i = 0; i < 1000; ++i) timing::IdlePoll();
  EXPECT_EQ(display.frames, 2);
  RecordingDisplay another;
  another.wantsFrames = true;
  host::Attach(&another);
  timing::IdlePoll();
  EXPECT_EQ(another.frames, 1) << "a display attached later is shown the screen";
}

TEST_F(ClockTest, EndRequestEndsTheProgramAtTheNextWaitOnce) {
  host::RequestEnd();
  try {
    timing::Sleep(1000);
    FAIL() << "the wait did not end the program";
  } catch (const pc::ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  // The first wait used the request up, so code that runs after the exception can wait normally.
  EXPECT_NO_THROW(timing::Sleep(1000));
}

struct TimeOfDayCase {
  double start;        // seconds since midnight at reset
  double elapsed;      // machine seconds slept
  double expected;     // seconds since midnight, to within one tick
};

// googletest finds this by its name and prints the case readably when it fails.
void PrintTo(const TimeOfDayCase& c, std::ostream* out) { *out << c.start << " + " << c.elapsed << " s"; }

class TimeOfDayTest : public ClockTest, public ::testing::WithParamInterface<TimeOfDayCase> {};

TEST_P(TimeOfDayTest, CountsTicksAndWrapsAtMidnight) {
  pc::Config config = testing_support::VirtualConfig();
  config.timeOfDayStart = GetParam().start;
  Reset(config);
  timing::Sleep(timing::Micros(GetParam().elapsed * 1e6));
  double seconds = timing::SecondsSinceMidnight();
  // The clock shows whole ticks, so it may lag by up to one. Starting at 86399.5, 1.5 s lead to
  // 86401, which wraps at 86400 to 1.
  EXPECT_NEAR(seconds, GetParam().expected, 1 / kTickRate);
  double ticks = seconds * kTickRate;
  EXPECT_NEAR(ticks, std::round(ticks), 1e-6) << "time of day moves in whole ticks";
}

INSTANTIATE_TEST_SUITE_P(Table, TimeOfDayTest,
                         ::testing::Values(TimeOfDayCase{-1, 0, 12 * 3600.0},  // virtual machines start at noon
                                           TimeOfDayCase{0, 0.04, 0},          // less than a tick
                                           TimeOfDayCase{0, 1, 1},
                                           TimeOfDayCase{100, 300.5, 400.5},
                                           TimeOfDayCase{86399.5, 0.3, 86399.8},
                                           TimeOfDayCase{86399.5, 1.5, 1.0},   // past midnight
                                           TimeOfDayCase{86399, 86400, 86399}));

// With interrupts off the timer's requests wait: the interrupt controller keeps one, served as
// they come back on, and the rest are lost, so the time of day falls behind.
struct HeldTicksCase {
  const char* name;
  double offAt;        // machine seconds
  double offFor;
  int lostTicks;       // how far the time of day lags afterwards
};

void PrintTo(const HeldTicksCase& c, std::ostream* out) { *out << c.name; }

class HeldTicksTest : public ClockTest, public ::testing::WithParamInterface<HeldTicksCase> {};

TEST_P(HeldTicksTest, TheTimeOfDayStandsWhileInterruptsAreOff) {
  pc::Config config = testing_support::VirtualConfig();
  config.timeOfDayStart = 0;
  Reset(config);
  const HeldTicksCase& c = GetParam();
  timing::Sleep(timing::Micros(c.offAt * 1e6));
  double before = timing::SecondsSinceMidnight();
  cpu::DisableInterrupts();
  EXPECT_EQ(timing::NextTick(timing::Now()), INT64_MAX);
  timing::Sleep(timing::Micros(c.offFor * 1e6));
  EXPECT_EQ(timing::SecondsSinceMidnight(), before) << "no tick is counted";
  cpu::EnableInterrupts();
  timing::Sleep(3'000'000);
  double ticks = std::floor((c.offAt + c.offFor + 3) * kTickRate);
  EXPECT_NEAR(timing::SecondsSinceMidnight(), (ticks - c.lostTicks) / kTickRate, 1e-9);
  timing::SetTimeOfDayFromRtc();
  EXPECT_NEAR(timing::SecondsSinceMidnight(), ticks / kTickRate, 1e-9) << "the real-time clock lost nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, HeldTicksTest,
                         ::testing::Values(HeldTicksCase{"within a tick", 0.01, 0.02, 0},
                                           // the tick that fell inside comes late, at the STI
                                           HeldTicksCase{"across one tick", 0.05, 0.01, 0},
                                           // a gifloader fade, 128 retraces long: 32 ticks due, one served
                                           HeldTicksCase{"a fade", 1, 1.8, 31}));

// A lone sleep lasts at least its length; a run of sleeps keeps to its deadlines, so that time
// spent serving the display inside one is made up in the next instead of adding up.
TEST(RealClock, SleepsKeepToTheirDeadlinesAndServeTheDisplay) {
  // A plain configuration, not the fixture's virtual one, so this test runs on the host's clock.
  pc::Config config;
  config.mouse = 0;
  RecordingDisplay display;
  host::Attach(&display);
  pc::Reset(config);
  ASSERT_FALSE(timing::IsVirtual());
  timing::Micros before = timing::Now();
  timing::Sleep(794);
  EXPECT_GE(timing::Now() - before, 794);

  // The pause separates the runs; without it the next sleep could count from the deadline of the
  // one before and come out short.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));  // a run ends with a pause
  before = timing::Now();
  timing::Sleep(794);
  std::this_thread::sleep_for(std::chrono::milliseconds(3));  // as a slow frame inside the wait would
  for (int i = 0; i < 9; ++i) timing::Sleep(794);
  timing::Micros run = timing::Now() - before;
  EXPECT_GE(run, 10 * 794);
  // Ten sleeps are due after 7940 microseconds. If the 3 ms were not made up, the run would take
  // at least 10,940, well over the 9940 allowed.
  EXPECT_LT(run, 10 * 794 + 2000) << "the 3 ms made up";

  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  before = timing::Now();
  size_t pumps = display.pumps.size();
  timing::Sleep(300'000);
  EXPECT_GE(timing::Now() - before, 300'000);
  EXPECT_GE(display.pumps.size(), pumps + 2) << "a long sleep keeps serving the display";
  host::Attach(nullptr);
}

}  // namespace
