#pragma once
// INKEY$: the keyboard read without waiting, as a string: empty when no key waits, one character
// for an ordinary key, NUL followed by the scan code for an extended key.
#include <string>

namespace runtime {

std::string Inkey();

}  // namespace runtime
