#pragma once
// The start options: the settings the F-keys change, chosen on the command line so that the menu
// starts where a user always goes, and --view FILE, which shows FILE before the menu comes (a
// folder it names is where the menu starts, so one command serves a file manager's files and folders).
#include <span>

#include "platform/run/arguments.h"

// For the command line (see viewer/main.cpp).
std::span<const run::ProgramOption> ViewerStartOptions();

// Puts the options given into the settings, over their first values; once the GIF resolutions
// are known. A resolution the card does not offer gives the largest it does.
void ApplyStartOptions();
// Whether the file started on is to be shown at once (--view).
bool ViewStartFileFirst();
