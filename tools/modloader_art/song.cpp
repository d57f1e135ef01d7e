/*
 * Builds a four-channel ProTracker module in memory. The pattern helpers each write to a channel
 * of their own, so drums, bass, chords and lead can be layered in any order. MakeSong then writes
 * the title, sample headers, order list, tag, pattern cells and sample data in the order the
 * format fixes. Headers and data follow the same sample list, since a player finds the data by
 * adding up the lengths.
 */
#include "tools/modloader_art/song.h"

#include <array>
#include <stdexcept>

namespace modloader_art {
namespace {

constexpr int kRows = 64, kChannels = 4, kSampleSlots = 31;
enum Channel { kBassChannel = 0, kDrumChannel = 1, kChordChannel = 2, kLeadChannel = 3 };  // L R R L

// ProTracker's periods at finetune 0, C-1 to B-3.
constexpr std::array<uint16_t, 36> kPeriods = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453, 428, 404, 381, 360, 339, 320,
    302, 285, 269, 254, 240, 226, 214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

// "A-1", "C#2": note, sharp or '-', octave 1..3.
uint16_t Period(const std::string& note) {
  // Each name takes two characters, so half its position is the semitone: "C#2" is found at 2,
  // giving 12 + 1 = 13 and period 404. An odd position is a match across two names, such as "-D",
  // and is refused.
  static const std::string kNames = "C-C#D-D#E-F-F#G-G#A-A#B-";
  size_t at = kNames.find(note.substr(0, 2));
  int octave = note[2] - '1';
  if (at == std::string::npos || at % 2 || octave < 0 || octave > 2) throw std::logic_error("bad note " + note);
  return kPeriods[size_t(octave) * 12 + at / 2];
}

struct Cell {
  uint16_t period = 0;
  uint8_t sample = 0, effect = 0, parameter = 0;
};
using Pattern = std::array<std::array<Cell, kChannels>, kRows>;

struct Chord {
  const char* bass;        // octave 1
  const char* bassOctave;  // an octave up
  const char* root;        // of the arpeggio, octave 2
  uint8_t arpeggio;        // semitones of the third and fifth
};
// A minor, F major, C major and G major, 16 rows each, which together fill the 64 rows of a
// pattern.
constexpr Chord kChords[4] = {
    {"A-1", "A-2", "A-2", 0x37}, {"F-1", "F-2", "F-2", 0x47}, {"C-2", "C-3", "C-2", 0x47}, {"G-1", "G-2", "G-2", 0x47}};

struct Note {
  int row;
  const char* note;
};
const std::vector<Note> kMelodyA = {
    {0, "E-3"},  {4, "D-3"},  {6, "C-3"},  {8, "D-3"},  {10, "E-3"}, {14, "A-2"}, {16, "C-3"}, {20, "A-2"},
    {22, "C-3"}, {24, "F-3"}, {26, "E-3"}, {28, "C-3"}, {32, "E-3"}, {36, "G-3"}, {38, "E-3"}, {40, "D-3"},
    {42, "C-3"}, {44, "D-3"}, {48, "B-2"}, {52, "D-3"}, {54, "G-3"}, {56, "F-3"}, {58, "D-3"}, {60, "B-2"},
    {62, "D-3"}};
const std::vector<Note> kMelodyB = {
    {0, "A-3"},  {2, "G-3"},  {4, "E-3"},  {6, "G-3"},  {8, "A-3"},  {12, "E-3"}, {14, "G-3"}, {16, "A-3"},
    {20, "G-3"}, {22, "F-3"}, {24, "E-3"}, {28, "C-3"}, {32, "G-3"}, {34, "E-3"}, {36, "G-3"}, {38, "A-3"},
    {40, "G-3"}, {44, "E-3"}, {46, "D-3"}, {48, "D-3"}, {52, "B-2"}, {54, "D-3"}, {56, "G-3"}, {60, "E-3"},
    {62, "D-3"}};

// Leaves effect and parameter alone, so a note can share its cell with an arpeggio. Sample numbers
// count from 1 in the format, 0 meaning none; sample 1 is the first slot MakeSong writes.
void Put(Pattern& p, int row, int channel, const std::string& note, int sample) {
  p[size_t(row)][size_t(channel)].period = Period(note);
  p[size_t(row)][size_t(channel)].sample = uint8_t(sample);
}

// The three row lists must not overlap: the drums share one channel, and a later Put would replace
// the earlier hit.
void Drums(Pattern& p) {
  for (int block = 0; block < kRows; block += 16) {
    for (int row : {0, 8, 10}) Put(p, block + row, kDrumChannel, "C-2", kKick);
    for (int row : {4, 12}) Put(p, block + row, kDrumChannel, "C-2", kSnare);
    for (int row : {2, 6, 14}) Put(p, block + row, kDrumChannel, "C-3", kHat);
  }
}

void Bass(Pattern& p, bool full) {
  for (int c = 0; c < 4; ++c) {
    const Chord& chord = kChords[c];
    if (!full) {
      Put(p, c * 16, kBassChannel, chord.bass, kBass);
      continue;
    }
    // Two groups of 3 + 3 + 2 rows for each chord, the last note of each group an octave up.
    const int rows[] = {0, 3, 6, 8, 11, 14};
    const bool up[] = {false, false, true, false, false, true};
    for (int i = 0; i < 6; ++i) Put(p, c * 16 + rows[i], kBassChannel, up[i] ? chord.bassOctave : chord.bass, kBass);
  }
}

// The chord as a fast arpeggio: the effect on every row keeps it turning.
void Chords(Pattern& p) {
  for (int row = 0; row < kRows; ++row) {
    const Chord& chord = kChords[row / 16];
    if (row % 8 == 0) Put(p, row, kChordChannel, chord.root, kChord);
    // The effect number stays 0, which with a nonzero parameter is ProTracker's arpeggio.
    p[size_t(row)][kChordChannel].parameter = chord.arpeggio;
  }
}

void Lead(Pattern& p, const std::vector<Note>& melody) {
  for (const Note& n : melody) Put(p, n.row, kLeadChannel, n.note, kLead);
}

// Pattern 0 is drums and bass, 1 adds the chords, 2 and 3 add a melody each, and 4 is a break
// without drums, with one bass note to a chord.
std::vector<Pattern> Patterns() {
  std::vector<Pattern> patterns(5);
  Drums(patterns[0]);
  Bass(patterns[0], true);
  for (int i = 1; i <= 3; ++i) {
    Drums(patterns[size_t(i)]);
    Bass(patterns[size_t(i)], true);
    Chords(patterns[size_t(i)]);
  }
  Lead(patterns[2], kMelodyA);
  Lead(patterns[3], kMelodyB);
  Bass(patterns[4], false);
  Chords(patterns[4]);
  Lead(patterns[4], kMelodyA);
  return patterns;
}

// Players take the number of stored patterns from the highest entry here, so it must stay one
// below the count Patterns() returns.
constexpr uint8_t kOrder[] = {0, 1, 2, 3, 4, 2, 3};

void Text(std::string& out, const std::string& text, size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, '\0');
  out += field;
}

// High byte first, as the format wants: 428 is written as 01 AC.
void Word(std::string& out, size_t value) {
  out += char((value >> 8) & 0xFF);
  out += char(value & 0xFF);
}

}  // namespace

std::string MakeSong() {
  const std::vector<Sample> samples = MakeSamples();
  const std::vector<Pattern> patterns = Patterns();
  std::string out;
  Text(out, "zk-song by brisen", 20);
  for (int slot = 0; slot < kSampleSlots; ++slot) {
    // Unused slots still take their full 30 bytes, because the order list is found at a fixed
    // offset.
    if (size_t(slot) >= samples.size()) {
      Text(out, "", 22);
      Word(out, 0);
      out += '\0';
      out += '\0';
      Word(out, 0);
      Word(out, 1);
      continue;
    }
    const Sample& s = samples[size_t(slot)];
    Text(out, s.name, 22);
    // Lengths and loop points count two-byte words. Sample data must have an even size, or the
    // samples after it would be read one byte off.
    Word(out, s.data.size() / 2);
    out += '\0';  // finetune
    out += char(s.volume);
    Word(out, s.loopLength ? s.loopStart / 2 : 0);
    // A loop length of one word is the format's way of saying that the sample does not repeat.
    Word(out, s.loopLength ? s.loopLength / 2 : 1);
  }
  out += char(sizeof kOrder);
  out += char(127);
  std::string order(128, '\0');
  for (size_t i = 0; i < sizeof kOrder; ++i) order[i] = char(kOrder[i]);
  out += order;
  out += "M.K.";
  for (const Pattern& pattern : patterns)
    for (const auto& row : pattern)
      for (const Cell& cell : row) {
        // The sample number is split around the 12-bit period: sample 3 at period 428 (0x1AC) with
        // parameter 0x37 becomes 01 AC 30 37. An effect above 15 would spill into the sample's low
        // half.
        out += char((cell.sample & 0xF0) | (cell.period >> 8));
        out += char(cell.period & 0xFF);
        out += char((cell.sample & 0x0F) << 4 | cell.effect);
        out += char(cell.parameter);
      }
  for (const Sample& s : samples) out.append(reinterpret_cast<const char*>(s.data.data()), s.data.size());
  return out;
}

}  // namespace modloader_art
