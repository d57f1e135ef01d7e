#pragma once
// The group's ANSI screens built into the program, each joined from its pieces.
#include <cstdint>
#include <string>

// 1: the opening screen, 2: the browser frame.
std::string BuiltInScreen(int16_t n);
std::string HelpFrameScreen();
std::string ClosingScreen();
