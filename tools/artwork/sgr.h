#pragma once
// Colour changes as ESC [ ... m sequences of the parameters 0, 1, 30-37 and 40-47.
#include <string>

namespace artwork {

constexpr int kUnknownAttr = 128;  // the interpreter's colour before a text sets its own

// The shortest sequence from one attribute (or kUnknownAttr) to another; empty when equal.
std::string SgrChange(int from, int to);
// The attribute whatever came before: a reset, then every colour spelt out.
std::string FullSgr(int attr);

}  // namespace artwork
