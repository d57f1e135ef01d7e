#pragma once
// The PC speaker and the mixer that PCM sources (the MOD kit) feed.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/time/clock.h"

namespace sound {

// A speaker tone; the caller waits for its length, as the BASIC SOUND statement does.
void Tone(double hz, timing::Micros duration);

struct ToneRecord {
  timing::Micros at;
  double hz;
  timing::Micros duration;
};
const std::vector<ToneRecord>& TonesPlayed();  // everything the speaker played since reset

constexpr int kMixRate = 44100;
// A source fills `frames` stereo frames (interleaved left, right) at kMixRate.
using Source = std::function<void(int16_t* stereo, int frames)>;
int AddSource(Source source);
void RemoveSource(int id);
// The audio backend pulls the mix: speaker tones and every source, summed and clipped.
void Mix(int16_t* stereo, int frames);
// No source and no speaker tone: every mix would be silence.
bool Silent();
// Frames of source sound mixed since reset, and the loudest sample (headless recording).
int64_t FramesMixed();
int PeakLevel();

void Reset();

}  // namespace sound
