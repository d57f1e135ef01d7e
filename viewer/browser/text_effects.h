#pragma once
// The menu's small text animations on the shown page.
#include <cstdint>
#include <string>

// A bright edge sweeps over the text, which stays in attribute 3.
void TypeIn(const std::string& text, int16_t row, int16_t col);
// The same sweep leaves the text invisible (attribute 0).
void TypeOut(const std::string& text, int16_t row, int16_t col);
// Lights the brackets of the function-key button at that column of row 14 for a moment.
void FlashKeyButton(int16_t col);
