#pragma once
// The parameter set of an ESC [ sequence, the same layout in every renderer variant, and the
// rules that fill and read it.
#include <cstddef>
#include <cstdint>
#include <string_view>

struct CsiParameterSet {
  int16_t csiParams[11];  // all 1 at ESC [; only 0..9 are ever stored
  int16_t csiValue;       // the number being built from digits
  int16_t csiCount;       // parameters stored, 0..10
  int16_t csiDigitSeen;   // csiValue holds a digit not stored yet
};

// PC colour number of each ANSI colour number: red and blue trade places.
constexpr int16_t kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A digit arriving on this value cancels the sequence, so a parameter stays below 1990.
constexpr int16_t kCsiValueLimit = 199;
constexpr int16_t kCsiStoredMax = 10;
constexpr int16_t CsiAtLeastOne(int16_t value) { return value == 0 ? 1 : value; }

// The fields of a set that its parameter bytes change, by reference: to the set itself, or to
// locals that a renderer keeps in registers for a run of such bytes. Every byte of a sequence
// goes through these rules, so they live here, where the renderers inline them.
struct CsiProgress {
  int16_t* params;
  int16_t &value, &count, &digitSeen;
};
inline CsiProgress ProgressOf(CsiParameterSet& csi) {
  return {csi.csiParams, csi.csiValue, csi.csiCount, csi.csiDigitSeen};
}

// Stores the pending value; empty parameters are never stored. Whether it was stored.
inline bool StoreCsiValue(CsiProgress csi) {
  if (!csi.digitSeen) return false;
  // A value past the tenth is dropped rather than left to run on into the next one.
  const bool stored = csi.count < kCsiStoredMax;
  if (stored) csi.params[csi.count++] = csi.value;
  csi.value = 0;
  csi.digitSeen = 0;
  return stored;
}

// A digit or a separator taken into the parameters; false for any other byte, and for a digit
// on a value that has reached 199 already, which cancels the sequence.
inline bool CollectCsiByte(CsiProgress csi, uint8_t b) {
  if (b == ';') {
    StoreCsiValue(csi);
    return true;
  }
  if (b < '0' || b > '9' || csi.value >= kCsiValueLimit) return false;
  csi.value = int16_t(csi.value * 10 + (b - '0'));
  csi.digitSeen = -1;
  return true;
}

// Every sequence starts from this set: one copy of a constant, a few wide stores.
constexpr CsiParameterSet kFreshCsi = {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 0, 0};
inline void StartCsi(CsiParameterSet& csi) { csi = kFreshCsi; }

// The parameter bytes at the start of `bytes` taken into the set as CollectCsiByte takes them
// one by one, its running fields starting from the values given: how many. The running fields
// stay in registers meanwhile: in the set, which the bytes could alias, every digit would go to
// memory and back.
inline size_t CollectCsiBytes(CsiParameterSet& csi, std::string_view bytes, int16_t value, int16_t count,
                              int16_t digitSeen) {
  size_t n = 0;
  while (n < bytes.size() && CollectCsiByte({csi.csiParams, value, count, digitSeen}, uint8_t(bytes[n]))) ++n;
  csi.csiValue = value;
  csi.csiCount = count;
  csi.csiDigitSeen = digitSeen;
  return n;
}
inline size_t CollectCsiBytes(CsiParameterSet& csi, std::string_view bytes) {
  return CollectCsiBytes(csi, bytes, csi.csiValue, csi.csiCount, csi.csiDigitSeen);
}

// A fresh set over the parameter bytes at the start of `bytes`: how many. Its running fields
// start as the constants they are, not read back from the copy just made.
inline size_t StartCsiOver(CsiParameterSet& csi, std::string_view bytes) {
  StartCsi(csi);
  return CollectCsiBytes(csi, bytes, kFreshCsi.csiValue, kFreshCsi.csiCount, kFreshCsi.csiDigitSeen);
}

// The store step: the pending value stored, and n, the first parameter with 0 taken as 1 (the
// pending value as it is when it becomes the first, rather than read back from the set).
inline int16_t StoreCsiParameter(CsiParameterSet& csi) {
  int16_t first = csi.csiCount == 0 && csi.csiDigitSeen ? csi.csiValue : csi.csiParams[0];
  StoreCsiValue(ProgressOf(csi));
  return CsiAtLeastOne(first);
}

// The second parameter with 0 taken as 1.
inline int16_t SecondCsiParameter(const CsiParameterSet& csi) { return CsiAtLeastOne(csi.csiParams[1]); }

// One value of ESC [ ... m over attribute `a`.
inline int16_t Rendition(int16_t a, int16_t v, const int16_t* colourMap, bool colours) {
  // The colours first, art's most frequent values, in few tests.
  if (v >= 30) {
    if (!colours || v > 47) return a;
    if (v <= 37) return (a & 0xF8) | colourMap[v - 30];
    if (v >= 40) return (a & 0x8F) | (colourMap[v - 40] * 16);
    return a;
  }
  if (v == 0) return 7;
  if (v == 1) return a | 8;
  if (v == 5) return a | 128;
  if (v == 7) return (a & 0x88) | ((a & 7) * 16) | ((a & 0x70) / 16);
  return a;
}

// ESC [ ... m over attribute `attr`, the store step included: the values stored before it,
// then the pending one, taken as it is rather than read back from the set it goes into. Colour
// values change nothing unless `colours` is set (it is not on a monochrome adapter). Inline, as
// the art's most frequent sequence.
inline int16_t SelectGraphicRendition(CsiParameterSet& csi, int16_t attr, const int16_t* colourMap, bool colours) {
  const int16_t stored = csi.csiCount, pending = csi.csiValue;
  const bool pendingStored = StoreCsiValue(ProgressOf(csi));
  if (stored == 0 && !pendingStored) return Rendition(attr, 0, colourMap, colours);
  for (int16_t i = 0; i < stored; ++i) attr = Rendition(attr, csi.csiParams[i], colourMap, colours);
  return pendingStored ? Rendition(attr, pending, colourMap, colours) : attr;
}
