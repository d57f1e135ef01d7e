#pragma once
// The flags that the viewing code shares with the batch loop and the prompts.
#include <cstdint>
#include <string>

extern int16_t returnToMenu;         // set to 1 by the viewing code when the user asks for the file menu
extern std::string currentFileName;  // the file being shown; the status lines and prompts name it
extern int16_t endPromptMode;        // 1 only while the end-of-file prompt of the text modes is up
// The output delay's switch, which the batch loop sets around each file and the renderers read.
extern int16_t delayActive;  // 1 while a file is viewed: the output delay applies only then
// While a watched view runs (viewing/view_piece.h): called just before a line scrolls the
// window's top row off, while that row is still on the screen. Null otherwise.
extern void (*topRowLeaving)();
