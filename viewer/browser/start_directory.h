#pragma once
// The directory the viewer started in (startDir): found at start-up, gone back to on leaving.
#include <string>

// "C:\ART", or "C:" at a drive root.
std::string CurrentDriveAndDirectory();
// Back to the directory the viewer started in.
void ChangeToStartDir();
