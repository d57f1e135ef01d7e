#pragma once
// "ZK-SONG.MOD": our own four-channel ProTracker module (M.K.), an A minor tune in four chords,
// with drums, bass, chords as arpeggios and a lead; its samples are synthesised.
#include <cstdint>
#include <string>
#include <vector>

namespace modloader_art {

struct Sample {
  std::string name;
  std::vector<int8_t> data;  // an even number of bytes
  uint8_t volume;            // 0..64
  size_t loopStart = 0, loopLength = 0;  // bytes; no loop when loopLength is 0
};

// The instruments, numbered from 1 in this order.
enum Instrument { kKick = 1, kSnare, kHat, kBass, kLead, kChord };
std::vector<Sample> MakeSamples();

std::string MakeSong();

}  // namespace modloader_art
