#pragma once
// The batch loop that views the tagged files, and the output delay's switch that it sets around each.
#include <cstdint>

extern int16_t delayActive;  // 1 while a file is viewed: the output delay applies only then

void ViewBatch();
