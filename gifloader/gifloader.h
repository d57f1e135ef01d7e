#pragma once
// The picture splash program: it checks the machine, names the SuperVGA, fades the picture
// "xxx01.gfx" in at 640x480 with 256 colours and, after a key, ends on the credits screen.
// Ends the program with status 1 on a machine that cannot show the picture.
void GifLoader();

// The parts of its run, in order.
void ShowPicture();  // from the palette save to text mode again
void ShowCredits();
