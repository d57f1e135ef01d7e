/*
 * Offers the GIF resolutions the machine can manage and shows one picture until a key is pressed.
 * InitGifModes turns chipset, video memory and CPU class into the menu's labels and their count;
 * ShowGif takes an index into the same resolution table, switches mode, loads the palette, draws,
 * and puts the earlier video mode back.
 */
#include "viewer/picture/gif_view.h"

#include "platform/sound/sound.h"
#include "platform/svga/svga.h"
#include "viewer/state/video_info.h"
#include "viewer/viewing/keyboard_mouse.h"

namespace {

const char* const kChipNames[] = {
    "Non SVGA/Unknown",
    "Acumos AVGA2/3 SuperVGA",
    "ATI Technologies 18/28/38/68800 SuperVGA",
    "Ahead V5000 ver A SuperVGA",
    "Ahead V5000 ver B SuperVGA",
    "Chips and Technologies 82C450/1/2/3/5/6/7 SuperVGA",
    "Cirrus Logic CL-GD 5xx,6xx,28xx,54xx,62xx SuperVGA",
    "Everex Ev236/6xx Micro Enhancer SuperVGA",
    "Genoa 61/62/63/64/6600 SuperVGA",
    "NCR 77C21/22/22E/22E+ SuperVGA",
    "Oak Technologies OTI-037C/067/077/087 SuperVGA",
    "Paradise/Western Digital PVGA1A,WD90C00/1x/2x/3x SuperVGA",
    "Realtek RT3106 SuperVGA",
    "Trident 8800CS,8900B/C/CL/CX,90x0 SuperVGA",
    "Tseng Labs ET3000-AX/BX/BP SuperVGA",
    "Tseng Labs ET4000/W32/W32I SuperVGA",
    "VESA compatible SuperVGA",
    "Video 7 HT-208/16 SuperVGA",
    "Avance Logic AL2101 SuperVGA",
    "MXIC MX68000/10 SuperVGA",
    "Primus P2000 SuperVGA",
};
constexpr int16_t kChipsets = 20;

struct Resolution {
  const char* label;
  int16_t (*set)();
};
// Entry 0 is a placeholder with no function to call, so valid indexes start at 1. The order
// matters, as gifModeCount offers the first entries only.
const Resolution kResolutions[] = {
    {"", nullptr},
    {"320x200x256 ", SvgaMode320x200},
    {"640x400x256 ", SvgaMode640x400},
    {"640x480x256 ", SvgaMode640x480},
    {"800x600x256 ", SvgaMode800x600},
    {"1024x768x256", SvgaMode1024x768},
};
constexpr int16_t kLabelWidth = 20;
constexpr int16_t kPictureMemoryKb = 512;

// BASIC's SOUND 100, 5: five timer ticks.
constexpr double kFailureBeepHz = 100;
constexpr timing::Micros kFailureBeepMicros = timing::Micros(5 / (1193180.0 / 65536.0) * 1e6 + 0.5);

PaletteBuffer gifPalette{};

std::string Label(const std::string& text) {
  std::string label = text;
  label.resize(size_t(kLabelWidth), ' ');
  return label;
}

}  // namespace

void InitGifModes() {
  int16_t code = SvgaChipset();
  bool known = code >= 1 && code <= kChipsets;
  videoInfo.chipName = kChipNames[known ? code : 0];
  videoInfo.videoMemKb = SvgaVideoMemoryKb();
  // From 1024 KB the whole list is offered, from 512 KB four entries: 800 x 600 takes 480,000
  // bytes, but 1024 x 768 takes 786,432.
  gifModeCount = videoInfo.videoMemKb > 1023 ? kGifResolutions : videoInfo.videoMemKb >= kPictureMemoryKb ? 4 : 2;
  for (int16_t i = 1; i <= gifModeCount; ++i) gifModeNames[i] = Label(kResolutions[i].label);
  if (!known) {
    gifModeNames[1] = Label("VESA not Found. ");
    gifModeCount = 1;
  }
  // Tested last, so this message replaces the chipset's when both apply.
  if (SvgaCpuClass() < 386) {
    gifModeNames[1] = Label("386 Req'd. ");
    gifModeCount = 1;
  }
}

void ShowGif(const std::string& fileName, int16_t gifModeIndex) {
  if (SvgaChipset() == 0) return;
  if (SvgaVideoMemoryKb() < kPictureMemoryKb) return;
  int16_t textMode = SvgaGetBiosMode();
  if (gifModeIndex >= 1 && gifModeIndex <= kGifResolutions) kResolutions[gifModeIndex].set();
  int16_t width, height, colours;
  if (SvgaGifInfo(fileName, width, height, colours, gifPalette) == kGifOk) {
    SvgaGifPaletteToDac(gifPalette, colours);
    // The palette goes in first, so that the picture shows line by line as it decodes.
    SvgaSetPalette(gifPalette, 0, 255);
    if (SvgaGifDraw(1, 0, 0, fileName) != kGifOk) sound::Tone(kFailureBeepHz, kFailureBeepMicros);
  }
  // Reached after a failed read or decode too, so the text mode comes back in those cases as well,
  // after a key.
  WaitForKey();
  SvgaSetBiosMode(textMode);
}
