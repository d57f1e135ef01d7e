#pragma once
// The output delay's status lines, which the renderers draw too, and the graphics bar's end prompt.
#include <cstdint>

void TextStatusLine(int16_t row);
void GraphicsStatusBar();
void SlideStatusBarOut();
void GraphicsEndPrompt();
