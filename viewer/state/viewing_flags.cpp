/*
 * Defines the flags shared by viewing code and prompts, initially cleared.
 */
#include "viewer/state/viewing_flags.h"

int16_t returnToMenu = 0;
std::string currentFileName;
int16_t endPromptMode = 0;
int16_t delayActive = 0;
void (*topRowLeaving)() = nullptr;
