#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>

#include "tools/modloader_art/song.h"

namespace modloader_art {
namespace {

// A sample played at C-2 (period 428) runs at this rate; a cycle of 32 bytes then sounds middle C.
constexpr double kRate = 8287;

int8_t Clip(double v) { return int8_t(std::lround(std::clamp(v, -1.0, 1.0) * 127)); }

std::vector<int8_t> Kick() {
  std::vector<int8_t> out(2400);
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = i / kRate;
    phase += 2 * M_PI * (45 + 110 * std::exp(-t * 30)) / kRate;
    out[i] = Clip(std::sin(phase) * std::exp(-t * 9) * 1.2);
  }
  return out;
}

// Drum noise: `length` samples, each made by shape(i, white noise in -1..1).
std::vector<int8_t> Noisy(unsigned seed, size_t length, const std::function<double(size_t, double)>& shape) {
  std::mt19937 noise(seed);
  std::uniform_real_distribution<double> white(-1, 1);
  std::vector<int8_t> out(length);
  for (size_t i = 0; i < length; ++i) out[i] = Clip(shape(i, white(noise)));
  return out;
}

std::vector<int8_t> Snare() {
  double low = 0;  // the noise softened
  return Noisy(1994, 2800, [&low](size_t i, double n) {
    double t = i / kRate;
    low += (n - low) * 0.5;
    return low * 0.8 * std::exp(-t * 14) + std::sin(2 * M_PI * 185 * t) * std::exp(-t * 25) * 0.6;
  });
}

// Only the noise's highs: each value less the one before.
std::vector<int8_t> Hat() {
  double previous = 0;
  return Noisy(1993, 900, [&previous](size_t i, double n) {
    double high = (n - previous) * 0.5 * std::exp(-double(i) / kRate * 40);
    previous = n;
    return high;
  });
}

// A tone that starts bright and loud and settles into its last cycle, which loops.
Sample Tone(const char* name, int cycle, int cycles, double settle, uint8_t volume, double (*wave)(double, double)) {
  Sample sample{name, std::vector<int8_t>(size_t(cycle) * cycles), volume};
  for (size_t i = 0; i < sample.data.size(); ++i) {
    double age = double(i / cycle) / (cycles - 1);  // whole cycles, so the loop joins cleanly
    double level = settle + (1 - settle) * std::exp(-age * 4);
    sample.data[i] = Clip(wave(double(i % cycle) / cycle, 1 - age) * level);
  }
  sample.loopStart = sample.data.size() - size_t(cycle);
  sample.loopLength = size_t(cycle);
  return sample;
}

// phase 0..1; brightness 1 at the start, 0 once settled.
double BassWave(double p, double bright) {
  double saw = 1 - 2 * p;
  return (saw * (0.35 + 0.45 * bright) + std::sin(2 * M_PI * p) * 0.6) * 0.95;
}
double LeadWave(double p, double bright) {
  double pulse = p < 0.25 + 0.2 * (1 - bright) ? 0.8 : -0.8;
  return pulse * 0.7 + std::sin(2 * M_PI * p) * 0.3;
}
double ChordWave(double p, double) {
  double triangle = p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
  return triangle * 0.8 + std::sin(4 * M_PI * p) * 0.15;
}

}  // namespace

std::vector<Sample> MakeSamples() {
  return {
      {"kick", Kick(), 64},
      {"snare", Snare(), 50},
      {"hat", Hat(), 30},
      Tone("bass", 64, 48, 0.45, 54, BassWave),
      Tone("lead", 32, 90, 0.55, 40, LeadWave),
      Tone("chord", 32, 40, 0.7, 26, ChordWave),
  };
}

}  // namespace modloader_art
