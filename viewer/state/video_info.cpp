#include "viewer/state/video_info.h"

// Until start-up probes the card: the record of a machine without a usable SuperVGA.
VideoInfo videoInfo{"Non SVGA/Unknown", 0, 0};
std::string gifModeNames[kGifResolutions + 1] = {"", "VESA not Found.     "};
int16_t gifModeCount = 1;
