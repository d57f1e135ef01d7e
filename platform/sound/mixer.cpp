/*
 * Sums the registered PCM sources and the speaker wave into 16-bit stereo, with one lock guarding
 * the source list, scratch buffers and counters. Mix runs the source callbacks while holding that
 * lock, so a source must not call back into these functions. For the same reason a source is no
 * longer running once RemoveSource has returned.
 */
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "platform/sound/sound.h"
#include "platform/sound/speaker_wave.h"

namespace sound {
namespace {

struct Mixer {
  std::mutex lock;  // the audio thread mixes while the program adds and removes sources
  std::vector<std::pair<int, Source>> sources;
  int nextId = 1;
  std::vector<int32_t> sum;
  std::vector<int16_t> part;
  int64_t framesMixed = 0;
  int peak = 0;
};
Mixer mixer;

}  // namespace

int AddSource(Source source) {
  std::lock_guard guard(mixer.lock);
  int id = mixer.nextId++;
  mixer.sources.emplace_back(id, std::move(source));
  return id;
}

void RemoveSource(int id) {
  std::lock_guard guard(mixer.lock);
  std::erase_if(mixer.sources, [id](const auto& entry) { return entry.first == id; });
}

void Mix(int16_t* stereo, int frames) {
  if (frames <= 0) return;
  size_t samples = size_t(frames) * 2;
  std::lock_guard guard(mixer.lock);
  if (mixer.sources.empty() && !SpeakerSounding()) {
    std::fill_n(stereo, samples, int16_t(0));
    return;
  }
  mixer.sum.assign(samples, 0);
  mixer.part.resize(samples);
  for (auto& [id, source] : mixer.sources) {
    // A source that writes fewer frames than asked then adds silence, not the previous source's
    // samples.
    std::fill(mixer.part.begin(), mixer.part.end(), int16_t(0));
    source(mixer.part.data(), frames);
    for (size_t i = 0; i < samples; ++i) mixer.sum[i] += mixer.part[i];
  }
  AddSpeakerWave(mixer.sum.data(), frames);
  for (size_t i = 0; i < samples; ++i) {
    // Clipping waits until everything is summed in 32 bits: 30000 plus a speaker level of 6000
    // gives 36000, stored as 32767.
    int32_t sample = std::clamp<int32_t>(mixer.sum[i], -32768, 32767);
    stereo[i] = int16_t(sample);
    mixer.peak = std::max(mixer.peak, std::abs(sample));
  }
  if (!mixer.sources.empty()) mixer.framesMixed += frames;
}

bool Silent() {
  std::lock_guard guard(mixer.lock);
  return mixer.sources.empty() && !SpeakerSounding();
}

int64_t FramesMixed() {
  std::lock_guard guard(mixer.lock);
  return mixer.framesMixed;
}

int PeakLevel() {
  std::lock_guard guard(mixer.lock);
  return mixer.peak;
}

// nextId is not rewound, so an id from before the reset cannot remove a later source.
void Reset() {
  std::lock_guard guard(mixer.lock);
  mixer.sources.clear();
  mixer.framesMixed = 0;
  mixer.peak = 0;
  ResetSpeaker();
}

}  // namespace sound
