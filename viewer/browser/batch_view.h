#pragma once
// The batch loop that views the tagged files.
#include <string>

void ViewBatch();
// One file as the batch shows it, from the random clear on; art sets returnToMenu.
void ViewOneFile(const std::string& name);
