#pragma once
// The start value of every record the program's parts share: what a fresh run begins with.
// The program sets them before anything else; tests set them for each fresh machine.
void SetGifLoaderStartValues();
