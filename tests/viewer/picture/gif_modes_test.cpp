// What start-up makes of the card: the chipset's name, the memory and the resolution labels.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/machine_fixture.h"
#include "viewer/picture/gif_view.h"
#include "viewer/state/video_info.h"

namespace {

using GifModesTest = testing_support::MachineTest;

// The label must not exceed 20 characters: the subtraction is unsigned and would wrap to a huge
// count.
std::string Padded(const std::string& label) { return label + std::string(20 - label.size(), ' '); }

TEST_F(GifModesTest, LabelsFollowMemoryChipsetAndProcessor) {
  const std::vector<std::string> all = {"320x200x256 ", "640x400x256 ", "640x480x256 ", "800x600x256 ", "1024x768x256"};
  struct Case {
    int chipset, memoryKb, cpuClass;
    const char* chipName;
    std::vector<std::string> labels;
  };
  // The memory figures sit on both sides of each step: 1024 KB gives all five labels, 1023 and 512
  // give four, 511 and 256 give two. Chipsets 0 and 33 get the VESA message whatever the memory,
  // and a 286 gets the processor message even when the chipset is unknown too.
  const Case cases[] = {
      {16, 2048, 486, "VESA compatible SuperVGA", all},
      {15, 1024, 386, "Tseng Labs ET4000/W32/W32I SuperVGA", all},
      {6, 1023, 386, "Cirrus Logic CL-GD 5xx,6xx,28xx,54xx,62xx SuperVGA", {all.begin(), all.begin() + 4}},
      {1, 512, 486, "Acumos AVGA2/3 SuperVGA", {all.begin(), all.begin() + 4}},
      {20, 511, 486, "Primus P2000 SuperVGA", {all.begin(), all.begin() + 2}},
      {11, 256, 486, "Paradise/Western Digital PVGA1A,WD90C00/1x/2x/3x SuperVGA", {all.begin(), all.begin() + 2}},
      {0, 2048, 386, "Non SVGA/Unknown", {"VESA not Found. "}},
      {33, 2048, 486, "Non SVGA/Unknown", {"VESA not Found. "}},
      {16, 2048, 286, "VESA compatible SuperVGA", {"386 Req'd. "}},
      {0, 2048, 286, "Non SVGA/Unknown", {"386 Req'd. "}},
  };
  for (const Case& c : cases) {
    pc::Config config = testing_support::CardConfig(c.chipset, c.memoryKb);
    config.cpuClass = c.cpuClass;
    // The machine is rebuilt before InitGifModes, which derives everything checked below from the
    // card and processor it finds.
    Reset(config);
    InitGifModes();
    EXPECT_EQ(videoInfo.chipName, c.chipName);
    // Memory is reported only for chipsets 1 to 20; for the others it is 0 although the card has
    // 2048 KB.
    EXPECT_EQ(videoInfo.videoMemKb, c.chipset >= 1 && c.chipset <= 20 ? c.memoryKb : 0) << c.chipset;
    // Fatal on a mismatch, because the loop below indexes the names by this count, starting from
    // 1.
    ASSERT_EQ(gifModeCount, int16_t(c.labels.size())) << c.chipset << " " << c.memoryKb << " " << c.cpuClass;
    for (size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(gifModeNames[i + 1], Padded(c.labels[i])) << c.chipset;
  }
}

}  // namespace
