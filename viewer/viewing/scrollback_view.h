#pragma once
// Scroll-back viewing: the file is read a screen at a time into the scroll-back store, and the
// user moves through what has been read one line at a time.
#include <string>

// Whether scroll-back is on with a store that holds at least one screen of 24 rows; a smaller
// store cannot take the first screen, and the file is then shown in the plain 25-line view.
bool StoreHoldsAScreen();

// Expects page 0 with the window rows 1-24 cleared and the renderer's cursor at (1, 1).
// Sets returnToMenu.
void ScrollBackView(const std::string& name);
