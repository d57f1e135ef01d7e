#pragma once
// The group's built-in screens, drawn cell by cell.
#include "tools/artwork/canvas.h"

namespace artwork {

Canvas OpeningScreen();  // the logo that slides in at start-up
Canvas BrowserScreen();  // the file menu's frame
Canvas HelpFrame();      // the help window's border over the lower half
Canvas ClosingScreen();  // the box left on screen at exit

}  // namespace artwork
