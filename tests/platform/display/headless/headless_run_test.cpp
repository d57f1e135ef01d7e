/*
 * Runs small programs on a headless display that plays a script, then checks which input they saw,
 * at what machine time, and what the shots left on disk. RunScript parses the script, and
 * run::RunOn gives back the exit status. Many programs loop for ever: once the script is used up,
 * a poll or read ends the run from inside the call and the lambda does not return. Results
 * therefore travel through captured variables that outlive the program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/bios/keyboard.h"
#include "platform/bios/mouse.h"
#include "platform/bios/video.h"
#include "platform/display/headless/headless.h"
#include "platform/machine/memory.h"
#include "platform/run/run.h"
#include "platform/sound/sound.h"
#include "platform/time/clock.h"
#include "tests/support/machine_fixture.h"

namespace {

using testing_support::TempDir;

std::vector<headless::Step> Script(const std::string& text) {
  std::vector<headless::Step> steps;
  std::string error;
  // This is EXPECT_TRUE because the ASSERT macros return without a value and do not compile in a
  // function that returns one.
  EXPECT_TRUE(headless::ParseScript(text, steps, error)) << error;
  return steps;
}

// Virtual time lets the tests compare machine times to the microsecond and lets long waits pass
// without the host waiting.
pc::Config Virtual() {
  pc::Config config;
  config.virtualTime = true;
  return config;
}

// Runs the program on a headless display playing the script; the shots go to `shots`.
int RunScript(const std::string& script, const std::function<void()>& program, const std::string& shots = "/nonexistent") {
  headless::Display display(Script(script), shots);
  return run::RunOn(display, Virtual(), program);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t CodePoints(const std::string& utf8) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so E2 94 82 counts once, for
  // its E2.
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(HeadlessRun, ReadsWaitForScriptedKeysAndTheReadAfterTheLastEndsTheRun) {
  std::vector<bios::Key> read;
  int status = RunScript("wait 2\nkey a\nwait 1.5\nkey Up\n", [&] {
    // The first two reads wait for their keys; the third finds the script at its end and stops the
    // run with status 0.
    for (;;) read.push_back(bios::ReadKey());
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read, (std::vector<bios::Key>{{0x1E, 'a'}, {0x48, 0}}));
}

TEST(HeadlessRun, PollingFindsEachKeyAtItsTime) {
  std::vector<timing::Micros> seen;
  RunScript("wait 2\nkey a\nwait 1.5\nkey b\n", [&] {
    for (;;)
      if (auto key = bios::PeekKey()) {
        // The peek leaves the key in the buffer, so it must be read too, or the next turn would
        // record the same key again.
        seen.push_back(timing::Now());
        bios::ReadKey();
      }
  });
  // Waits add up: the second key is due at 2 + 1.5 seconds.
  EXPECT_EQ(seen, (std::vector<timing::Micros>{2'000'000, 3'500'000}));
}

TEST(HeadlessRun, LongTypedTextArrivesWholeAndInOrder) {
  std::string typed;
  // The text is longer than the 15 keys the keyboard buffer holds, so the rest must wait for room
  // instead of being dropped. A backslash that is not before a quote stays in the text.
  RunScript("type \"C:\\ART\\*.ANS and more than fifteen keys\"\n", [&] {
    timing::Sleep(5'000'000);  // the keys are all due before the program reads any
    for (;;) typed += char(bios::ReadKey().ascii);
  });
  EXPECT_EQ(typed, "C:\\ART\\*.ANS and more than fifteen keys");
}

TEST(HeadlessRun, WithoutAScriptTheRunEndsAtTheFirstPoll) {
  int reached = 0;
  int status = RunScript("", [&] {
    reached = 1;
    // With no steps left this call does not return, so reached keeps the value 1.
    bios::PeekKey();
    reached = 2;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(reached, 1);
}

TEST(HeadlessRun, TrailingWaitsKeepTheMachineRunning) {
  timing::Micros last = 0;
  RunScript("key x\nwait 5\n", [&] {
    for (;;) {
      if (bios::PeekKey()) bios::ReadKey();
      last = timing::Now();
    }
  });
  // The loop overwrites last on every turn, so it ends as the time of the final turn, within a
  // millisecond of the five seconds.
  EXPECT_GE(last, 4'999'000);
  EXPECT_LE(last, 5'001'000);
}

TEST(HeadlessRun, AFinalClickIsReadBeforeTheRunEnds) {
  mouse::Status seen{};
  RunScript("wait 1\nclick 10 20 right\n", [&] {
    for (;;) {
      bios::PeekKey();
      mouse::Status status = mouse::GetStatus();
      if (status.buttons) seen = status;
    }
  });
  // The right button is bit 1, hence 2. Script cells count from 1 and the mouse reports 8 units a
  // cell: (10 - 1) * 8 = 72 and (20 - 1) * 8 = 152.
  EXPECT_EQ(seen.buttons, 2);
  EXPECT_EQ(seen.x, 72);
  EXPECT_EQ(seen.y, 152);
}

TEST(HeadlessRun, AClickNobodyReadsDoesNotHoldTheRunForever) {
  timing::Micros last = 0;
  RunScript("click 1 1\n", [&] {
    for (;;) {
      bios::PeekKey();
      last = timing::Now();
    }
  });
  // The click is due at time zero; when the program does not ask for the mouse, the run may last
  // about one more second.
  EXPECT_LE(last, 1'001'000);
}

TEST(HeadlessRun, ShotWritesAPictureAndATextDump) {
  TempDir shots;
  int status = RunScript("wait 0.5\nshot hello\n", [] {
    const char text[] = "Hello \x01\xB3\xDB";
    // Text memory holds two bytes a cell, the character and then its attribute.
    uint8_t* screen = mem::Ram(0xB8000);
    // The bound leaves out the string's terminating NUL, so nine cells are written.
    for (size_t i = 0; i + 1 < sizeof text; ++i) {
      screen[2 * i] = uint8_t(text[i]);
      screen[2 * i + 1] = 0x1E;
    }
    // Row 24, column 79 is the last cell of the screen, which catches a dump that stops early.
    screen[2 * (24 * 80 + 79)] = 'Z';
    screen[2 * (24 * 80 + 79) + 1] = 0xCF;
    // The program has to stay in the machine until the shot falls due at 0.5 seconds; no key
    // follows, so this read then ends the run.
    bios::ReadKey();
  }, shots.path());
  EXPECT_EQ(status, 0);

  std::string png = ReadFile(std::filesystem::path(shots.path()) / "hello.png");
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto bigEndian = [&](size_t at) {
    // Each char goes through uint8_t first, since a signed char above 0x7F would spread its sign
    // bit over the higher bytes.
    return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 | uint32_t(uint8_t(png[at + 2])) << 8 |
           uint8_t(png[at + 3]);
  };
  // In a PNG the width is at byte 16 and the height at byte 20. 80 cells of 9 dots give 720, and
  // 25 rows of 16 lines give 400.
  EXPECT_EQ(bigEndian(16), 720u);
  EXPECT_EQ(bigEndian(20), 400u);

  std::istringstream dump(ReadFile(std::filesystem::path(shots.path()) / "hello.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(dump, line);) lines.push_back(line);
  // 25 rows of text, one empty line, then 25 rows of attributes in hex.
  ASSERT_EQ(lines.size(), 51u);
  for (int row = 0; row < 25; ++row) EXPECT_EQ(CodePoints(lines[row]), 80u) << row;
  // substr counts bytes: six for "Hello " and three for each of the three glyphs make 15.
  EXPECT_EQ(lines[0].substr(0, 15), "Hello \u263A\u2502\u2588");
  EXPECT_EQ(lines[24].substr(lines[24].size() - 1), "Z");
  EXPECT_EQ(lines[25], "");
  for (int row = 26; row < 51; ++row) EXPECT_EQ(lines[row].size(), 160u) << row;
  // Nine written cells show 1E and the tenth still has the attribute 07.
  EXPECT_EQ(lines[26].substr(0, 20), "1E1E1E1E1E1E1E1E1E07");
  // Two digits a cell put column 78 at offset 156 and the last cell at 158.
  EXPECT_EQ(lines[50].substr(156), "07CF");
}

TEST(HeadlessRun, GraphicsModesDumpTheirSize) {
  TempDir shots;
  RunScript("shot picture\n", [] {
    bios::SetVideoMode(0x13);
    bios::ReadKey();
  }, shots.path());
  // A graphics mode has no cells to list, so the text file gives only the resolution.
  EXPECT_EQ(ReadFile(std::filesystem::path(shots.path()) / "picture.txt"), "graphics 320x200\n");
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(shots.path()) / "picture.png"));
}

TEST(HeadlessRun, AShotThatCannotBeWrittenFailsTheRun) {
  TempDir dir;
  dir.Write("occupied", "a file where the shots folder should be");
  int status = RunScript("shot x\n", [] { bios::ReadKey(); }, dir.path() + "/occupied");
  EXPECT_EQ(status, 2);
}

TEST(HeadlessRun, SourcesArePulledAtTheMachinesPace) {
  int64_t mixed = -1;
  int peak = 0;
  RunScript("wait 2\n", [&] {
    // A frame is a left and a right sample, so the buffer holds 2 * frames values.
    sound::AddSource([](int16_t* stereo, int frames) { std::fill(stereo, stereo + 2 * frames, int16_t(1234)); });
    timing::Sleep(1'000'000);
    mixed = sound::FramesMixed();
    peak = sound::PeakLevel();
  });
  EXPECT_EQ(mixed, sound::kMixRate);
  EXPECT_EQ(peak, 1234);
}

// Nothing sounds, so nothing is mixed: the longest wait a script may hold passes at once
// (mixing its silence took hours). A source added afterwards is pulled from that moment on.
TEST(HeadlessRun, ALongWaitInSilenceMixesNothing) {
  int64_t mixed = -1;
  RunScript("wait 10000000\nwait 1\n", [&] {
    timing::Sleep(10'000'000'000'000);
    sound::AddSource([](int16_t* stereo, int frames) { std::fill(stereo, stereo + 2 * frames, int16_t(1)); });
    timing::Sleep(500'000);
    mixed = sound::FramesMixed();
  });
  // Only the half second after AddSource counts; the ten million silent seconds before it add no
  // frames.
  EXPECT_EQ(mixed, sound::kMixRate / 2);
}

}  // namespace
