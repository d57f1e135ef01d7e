#include "viewer/browser/closing_screen.h"

#include "platform/pc/pc.h"
#include "viewer/browser/browser.h"
#include "viewer/browser/built_in_screens.h"
#include "viewer/browser/fonts.h"
#include "viewer/browser/start_directory.h"
#include "viewer/browser/text_cursor.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"

void ShowClosingScreen() {
  ChangeToStartDir();
  LoadFont(2);
  SetWindow(1, 1, 1, 80, 24);
  RenderOwnScreen(ClosingScreen());
  SetWindow(-1, 1, 1, 80, 24);
  VidSavePage(screenCopy, 1, 1);
  SlideInFromBottom(screenCopy, 1);
  // The prompt of the shell comes back below the closing box, with a cursor to type at.
  PlaceTextCursor(11, 1);
  ShowTextCursor(12, 13);
  pc::End(0);
}
