#pragma once
// The one-line editor of the mask and tag prompts.
#include <cstdint>
#include <string>

// Edits at most maxLength characters at (row, col), starting in overwrite mode with the cursor
// behind the initial text. Returns the text on Enter, the empty string on Esc.
std::string LineEdit(int16_t row, int16_t col, int16_t maxLength, const std::string& initial);
