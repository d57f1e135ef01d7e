/*
 * Runs the music splash from reset to end screen. The intro prints the credits, starts the music,
 * blackens the palette, unpacks the picture unseen and then shows it; the animation repeats until
 * a key is waiting; the end screen stops the music and returns to text mode. The order matters, as
 * CheckVga sets the graphics mode that the unpacking and the sweeps draw on.
 */
#include "modloader/modloader_flow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "modloader/artwork.h"
#include "modloader/band_animation.h"
#include "modloader/console.h"
#include "modloader/marker_lines.h"
#include "modloader/multitasker.h"
#include "modloader/random_draw.h"
#include "modloader/start_values.h"
#include "modloader/unpack.h"
#include "modloader/video_checks.h"
#include "platform/machine/memory.h"
#include "platform/mod/mod.h"

PaletteBuffer workPalette{};
PaletteBuffer picturePalette{};
uint8_t batchCounter = 0;

namespace {

constexpr uint16_t kGraphicsSegment = 0xA000, kTextSegment = 0xB800;
constexpr const char* kSongFile = "ZK-SONG.MOD";
constexpr uint16_t kSampleRate = 10000;
constexpr int kErrorPauseMs = 1000;

// AnimatePicture picks from these with RandomDraw(4), so the number of entries and that argument
// have to agree.
void (*const kSweeps[])() = {SweepA, SweepD, SweepB, SweepC};

void UnpackPicture() {
  std::vector<uint8_t> frame(kPictureBytes);
  // The screen's present bytes go in first because a format 3 resource fills at most size - 1
  // bytes: the last pixel then keeps what was on the screen.
  mem::CopyOut(frame.data(), kGraphicsSegment, 0, frame.size());
  resources::Blob picture = PicturePacked();
  Unpack(picture.data, picture.size, frame.data(), kPictureBytes);
  mem::CopyIn(kGraphicsSegment, 0, frame.data(), frame.size());
  resources::Blob palette = PalettePacked();
  Unpack(palette.data, palette.size, picturePalette.data(), kPaletteBytes);
}

}  // namespace

void ShowIntro() {
  console::ClearScreen();
  WriteMarkerLine("A Brisen Production");
  WriteMarkerLine("Code, music and font: Brisen");
  WriteMarkerLine("Design: Brisen");
  WriteMarkerLine("Logo: Brisen");
  ReportMultitasker();
  console::Write("\r\n");
  StartMusic();
  CheckVga();
  ReadPalette(workPalette);
  // One step makes two writes, the full palette and then black.
  FadePaletteOut(0, 255, 1, workPalette);
  UnpackPicture();
  FadePaletteIn(0, 255, 1, picturePalette);
}

void StartMusic() {
  ModInit();
  uint8_t device = ModChooseDevice();
  if (device == kModNoSound) return;
  ModSetVolumes(255, 255, 255, 255);
  int16_t result = ModPlay(device, kSampleRate, 0, 4, kSongFile);
  switch (result) {
    case kModNotLoaded: WriteMarkerLine(std::string("\aError opening ") + kSongFile); break;
    case kModAlreadyPlaying: WriteMarkerLine("\aAlready playing"); break;
    case kModNoMemory: WriteMarkerLine("\aNot enough memory for music"); break;
  }
  // The pause leaves time to read the message before CheckVga switches to mode 13h and the text
  // goes.
  if (result > 0) console::Delay(kErrorPauseMs);
}

void AnimatePicture() {
  do {
    uint16_t pattern = RandomDraw(4);
    // One to six sweeps of the same pattern; the key is tested only between batches, so the rest
    // of a batch still runs after a press.
    uint16_t count = uint16_t(RandomDraw(6) + 1);
    for (batchCounter = 1; batchCounter <= count; ++batchCounter) kSweeps[pattern]();
  } while (!console::KeyPressed());
}

void ShowEndScreen() {
  ModStop();
  std::vector<uint8_t> black(kPictureBytes, 0);
  mem::CopyIn(kGraphicsSegment, 0, black.data(), black.size());
  SetVideoMode(3);
  console::ClearScreen();
  resources::Blob screen = EndScreen();
  // The smaller size keeps a short resource from being read past its end and a long one from
  // running beyond the 80x25 cells.
  mem::CopyIn(kTextSegment, 0, screen.data, std::min<size_t>(screen.size, kEndScreenBytes));
  // The loop after this takes the waiting keys, among them the one that ended the animation, which
  // was only tested there.
  console::GotoXy(1, 21);
  while (console::KeyPressed()) console::ReadKey();
}

void RunModloader() {
  // Has to come before StartSupport, as it clears the marker and the colours set there.
  SetModloaderStartValues();
  console::Start();
  DetectMultitasker();
  StartSupport();
  ShowIntro();
  AnimatePicture();
  ShowEndScreen();
}
