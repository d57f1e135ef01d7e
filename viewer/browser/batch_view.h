#pragma once
// The batch loop that views the tagged files.
void ViewBatch();
