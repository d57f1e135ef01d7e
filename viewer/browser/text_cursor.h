#pragma once
// The hardware text cursor of the shown page, as the menus place and shape it.
#include <cstdint>

void HideTextCursor();
void ShowTextCursor(int16_t startLine, int16_t endLine);
void PlaceTextCursor(int16_t row, int16_t col);  // 1-based
