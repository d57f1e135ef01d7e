#pragma once
// The start value of every record the viewer's parts share: what a fresh run begins with.
// Start-up sets them before the opening screen; tests set them for each fresh machine.
void SetStartValues();
