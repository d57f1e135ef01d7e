/*
 * Checks the speaker's tones and the mixer that adds up registered sources. A tone advances the
 * clock by its duration, is logged, and serves the attached display meanwhile, so a display that
 * calls Mix hears it. Mix also works without a display, which the source tests use to check sums,
 * clipping and the frame count.
 */
#include "platform/sound/sound.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/host.h"
#include "tests/support/machine_fixture.h"

namespace {

// Pulls the mix whenever the machine serves its display, as an audio device would.
struct ListeningDisplay final : host::Display {
  std::vector<int16_t> heard;
  void Present(const vga::Frame&) override {}
  // Takes 441 stereo frames at each call, which is 10 ms at 44,100 frames a second.
  void Pump() override {
    int16_t chunk[2 * 441];
    sound::Mix(chunk, 441);
    heard.insert(heard.end(), chunk, chunk + 2 * 441);
  }
  bool HasPointer() const override { return false; }
};

class SoundTest : public testing_support::MachineTest {
 protected:
  // The display is local to a test's body and is gone by now, so the machine must not keep its
  // address.
  void TearDown() override { host::Attach(nullptr); }
};

TEST_F(SoundTest, ToneIsRecordedAndLastsItsDuration) {
  // Moves the clock off zero so that the recorded start can be told from a default value.
  timing::Sleep(500);
  sound::Tone(3140, 69'000);
  EXPECT_EQ(timing::Now(), 69'500);
  ASSERT_EQ(sound::TonesPlayed().size(), 1u);
  EXPECT_EQ(sound::TonesPlayed()[0].at, 500);
  EXPECT_EQ(sound::TonesPlayed()[0].hz, 3140);
  EXPECT_EQ(sound::TonesPlayed()[0].duration, 69'000);
}

TEST_F(SoundTest, SpeakerSoundsASquareWaveOnlyWhileTheToneLasts) {
  ListeningDisplay display;
  host::Attach(&display);
  sound::Tone(1000, 10'000);  // the display pulls 10 ms = 10 cycles while it sounds
  ASSERT_EQ(display.heard.size(), 2u * 441);
  int levels = 0, changes = 0;
  for (size_t i = 0; i < display.heard.size(); i += 2) {
    EXPECT_EQ(display.heard[i], display.heard[i + 1]);
    levels += display.heard[i] != 0;
    // Compares each frame's sign with the one before. Ten cycles have two changes each, 20 in all;
    // one more or less depends on where the first edge falls.
    if (i >= 2 && (display.heard[i] > 0) != (display.heard[i - 2] > 0)) ++changes;
  }
  EXPECT_EQ(levels, 441);
  EXPECT_NEAR(changes, 20, 1);
  EXPECT_GT(sound::PeakLevel(), 0);
  EXPECT_EQ(sound::FramesMixed(), 0) << "the speaker is no source";

  // The tone's time is over, so a further pull must be silent.
  int16_t after[2 * 64];
  sound::Mix(after, 64);
  for (int16_t sample : after) EXPECT_EQ(sample, 0);
}

TEST_F(SoundTest, SourcesAreSummedClippedAndCounted) {
  // Builds a source that fills both channels of every frame with one level, so the expected mix is
  // a plain sum.
  auto constant = [](int16_t level) {
    return [level](int16_t* stereo, int frames) { std::fill(stereo, stereo + 2 * frames, level); };
  };
  int a = sound::AddSource(constant(1000));
  int b = sound::AddSource(constant(-3000));
  int16_t mix[2 * 100];
  sound::Mix(mix, 100);
  for (int16_t sample : mix) ASSERT_EQ(sample, -2000);
  EXPECT_EQ(sound::FramesMixed(), 100);

  sound::RemoveSource(b);
  // 1000 + 32000 = 33000 is above the 16-bit maximum, so the mix must stop at 32767 and not wrap
  // to a negative value.
  int c = sound::AddSource(constant(32000));
  sound::Mix(mix, 100);
  for (int16_t sample : mix) ASSERT_EQ(sample, 32767);
  EXPECT_EQ(sound::PeakLevel(), 32767);

  sound::RemoveSource(a);
  sound::RemoveSource(c);
  sound::Mix(mix, 100);
  for (int16_t sample : mix) ASSERT_EQ(sample, 0);
  // The third mix had no source left, so its 100 frames are not added to the 200 counted before.
  EXPECT_EQ(sound::FramesMixed(), 200);
}

TEST_F(SoundTest, ResetForgetsSourcesAndTones) {
  sound::AddSource([](int16_t* stereo, int frames) { std::fill(stereo, stereo + 2 * frames, int16_t(500)); });
  sound::Tone(440, 1000);
  // The reset must drop the source; otherwise the next mix would start with 500.
  Reset(testing_support::VirtualConfig());
  int16_t mix[2 * 10];
  sound::Mix(mix, 10);
  EXPECT_EQ(mix[0], 0);
  EXPECT_EQ(sound::FramesMixed(), 0);
  EXPECT_TRUE(sound::TonesPlayed().empty());
}

}  // namespace
