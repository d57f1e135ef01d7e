#include "viewer/picture/video_info.h"

// What start-up records for a machine without a usable SuperVGA: one label, which F5 cannot leave.
VideoInfo videoInfo{"Non SVGA/Unknown", 0, 0};
std::string gifModeNames[6] = {"", "VESA not Found.     "};
int16_t gifModeCount = 1;
