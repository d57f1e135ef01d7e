#pragma once
// The output delay's status lines and the prompts that end a file.
#include <cstdint>

void TextStatusLine(int16_t row);
void GraphicsStatusBar();
void SlideStatusBarOut();
void GraphicsEndPrompt();
void PausePrompt(int16_t row);
