#include "tools/artwork/sgr.h"

#include <array>

namespace artwork {

namespace {

constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

int Bg(int attr) { return attr >> 4 & 7; }

// The parameters that bring the interpreter from one attribute to another, with or without a reset.
std::string SgrParams(int from, int to, bool reset) {
  std::string params;
  auto add = [&params](int value) {
    if (!params.empty()) params += ';';
    params += std::to_string(value);
  };
  const int base = reset ? 7 : from;
  if (reset) add(0);
  if ((to & 8) && !(base & 8)) add(1);
  if ((to & 7) != (base & 7)) add(30 + kPcToAnsi[to & 7]);
  if (Bg(to) != Bg(base)) add(40 + kPcToAnsi[Bg(to)]);
  return params;
}

}  // namespace

std::string SgrChange(int from, int to) {
  if (from == to) return "";
  std::string best = "\x1b[" + SgrParams(from, to, true) + "m";
  if (from != kUnknownAttr && !((from & 8) && !(to & 8))) {
    std::string plain = "\x1b[" + SgrParams(from, to, false) + "m";
    if (plain.size() <= best.size()) best = plain;
  }
  return best;
}

// The same attribute whatever came before: a reset, then every colour spelt out.
std::string FullSgr(int attr) {
  return "\x1b[0;" + std::string(attr & 8 ? "1;" : "") + std::to_string(30 + kPcToAnsi[attr & 7]) + ";" +
         std::to_string(40 + kPcToAnsi[Bg(attr)]) + "m";
}

}  // namespace artwork
