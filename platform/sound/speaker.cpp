/*
 * Plays tones by sharing one frequency between threads: Tone sets soundingHz, sleeps for the
 * duration and clears it, while the mixing side turns it into a square wave. phase is a plain
 * variable that relies on the mixer's lock.
 */
#include <atomic>

#include "platform/sound/sound.h"
#include "platform/sound/speaker_wave.h"

namespace sound {
namespace {

constexpr int32_t kSpeakerLevel = 6000;

std::atomic<double> soundingHz{0};  // read by the audio thread
double phase = 0;                   // of the wave, in cycles
std::vector<ToneRecord> tones;

}  // namespace

void Tone(double hz, timing::Micros duration) {
  tones.push_back({timing::Now(), hz, duration});
  if (duration <= 0) return;
  soundingHz = hz > 0 ? hz : 0;
  timing::Sleep(duration);
  soundingHz = 0;
}

const std::vector<ToneRecord>& TonesPlayed() { return tones; }

bool SpeakerSounding() { return soundingHz > 0; }

void AddSpeakerWave(int32_t* stereo, int frames) {
  double hz = soundingHz;
  if (hz <= 0) return;
  double step = hz / kMixRate;
  for (int i = 0; i < frames; ++i) {
    int32_t level = phase < 0.5 ? kSpeakerLevel : -kSpeakerLevel;
    stereo[2 * i] += level;
    stereo[2 * i + 1] += level;
    phase += step;
    // Keeping the fraction joins the wave across calls; at 441 Hz the step is 0.01, so a cycle
    // takes 100 frames.
    phase -= int(phase);
  }
}

void ResetSpeaker() {
  soundingHz = 0;
  phase = 0;
  tones.clear();
}

}  // namespace sound
