#pragma once
// GIF pictures in the viewer: what the SuperVGA offers, found once at start-up, and one picture
// shown full-screen until a key.
#include <cstdint>
#include <string>

// Names the chipset, records the video memory and builds the GIF resolution labels.
void InitGifModes();
// Shows the file in resolution gifModeIndex (1..5) and waits for a key; returns in BIOS text mode
// (font, contents and line count those of a fresh mode set).
void ShowGif(const std::string& fileName, int16_t gifModeIndex);
