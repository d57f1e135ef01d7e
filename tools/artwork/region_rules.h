#pragma once
// The regions each built-in screen must fill or leave free for the code that writes into it.
#include "tools/artwork/screen_check.h"

namespace artwork {

void CheckOpeningRegions(const Simulation& sim, Problems& problems);
void CheckBrowserRegions(const Simulation& sim, Problems& problems);
void CheckHelpFrameRegions(const Simulation& sim, Problems& problems);
void CheckClosingRegions(const Simulation& sim, Problems& problems);

}  // namespace artwork
