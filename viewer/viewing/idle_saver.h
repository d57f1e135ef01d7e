#pragma once
// The file menu's screen saver: bouncing lines in the largest SuperVGA mode on offer.
void IdleSaver();
