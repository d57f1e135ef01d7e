#pragma once
// Scroll-back viewing: the file is read a screen at a time into the scroll-back store, and the
// user moves through what has been read one line at a time.
#include <string>

#include "platform/runtime/text_file.h"

// Whether scroll-back is on with a store that holds at least one screen of 24 rows; a smaller
// store cannot take the first screen, and the file is then shown in the plain 25-line view.
bool StoreHoldsAScreen();

// Expects page 0 with the window rows 1-24 cleared and the renderer's cursor at (1, 1).
// The piece is the file opened for the view, named as the position line names it. Sets
// returnToMenu.
void ScrollBackView(runtime::InputFile piece, const std::string& name);
