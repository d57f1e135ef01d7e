// The viewer's screen saver on its own, as the file menu starts it on a card with memory for
// 1024x768, for measuring it on any display (a key ends it).
#include "platform/run/run.h"
#include "viewer/picture/gif_view.h"
#include "viewer/viewing/idle_saver.h"

int main() {
  return run::Main("brisen-saver-probe", [] {
    InitGifModes();
    IdleSaver();
  });
}
