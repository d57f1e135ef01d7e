/*
 * Runs the splash from hardware check to credits. The BIOS mode is noted before the picture
 * changes it, and a CPU class under 386 or video memory under 511 KB ends the run with a message.
 * Otherwise the findings are printed, and the picture, the return to the noted mode and the
 * credits follow in that order.
 */
#include <string>

#include "gifloader/chipset_names.h"
#include "gifloader/gifloader.h"
#include "gifloader/start_values.h"
#include "platform/pc/pc.h"
#include "platform/runtime/standard_output.h"
#include "platform/svga/svga.h"
#include "platform/time/clock.h"

namespace {

constexpr int16_t kLeastCpuClass = 386;
constexpr int16_t kLeastVideoMemoryKb = 511;
constexpr int kUnsuitable = 1;
constexpr int64_t kLoadingPauseMs = 2000;

// The callers have no return after this, so they count on pc::End not coming back.
void Refuse(const char* message) {
  runtime::WriteStandardOutput(message);
  pc::End(kUnsuitable);
}

}  // namespace

void GifLoader() {
  // A program's data starts afresh with every run.
  SetGifLoaderStartValues();

  int16_t biosMode = SvgaGetBiosMode();
  SvgaChipset();
  int16_t videoMemoryKb = SvgaVideoMemoryKb();
  int16_t cpuClass = SvgaCpuClass();
  if (cpuClass < kLeastCpuClass) Refuse("Go out and buy a faster computer!\n");
  if (videoMemoryKb < 1) {
    runtime::WriteStandardOutput("Error determining your video memory,\nthere may be errors!");
    runtime::WaitAndTakeKey();
  }
  if (videoMemoryKb < kLeastVideoMemoryKb) Refuse("You need at least 640x480 resolution to\nview this loader!");

  runtime::WriteStandardOutput("\n");
  runtime::WriteStandardOutput("Processor is identified as an 80" + std::to_string(cpuClass) + "\n");
  std::string chipName(ChipsetName(SvgaChipset()));
  runtime::WriteStandardOutput(chipName + " will be used for your phunky Svga!\n");
  runtime::WriteStandardOutput("\n");
  runtime::WriteStandardOutput("Loading...be patient, this will take a moment...\n");
  timing::SleepMs(kLoadingPauseMs);

  ShowPicture();
  SvgaSetBiosMode(biosMode);
  ShowCredits();
}
