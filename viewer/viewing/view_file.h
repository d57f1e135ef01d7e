#pragma once
// Showing one art file from start to end in the chosen view mode, then asking for the next step.
#include <cstdint>
#include <string>

// The file is a name as the browser's list holds it, opened relative to the current directory,
// and shown in the view mode of the settings (view_piece.h). The user's choice at the end comes
// back in returnToMenu.
void ViewFile(const std::string& name);

// The test the viewing code makes on the view mode setting for the 50-line view.
bool FiftyLineModeChosen();

// 80-column text mode with 25 or 50 lines. Already in 80x25 text, 25 lines changes nothing.
void SetTextLines(int16_t lines);
