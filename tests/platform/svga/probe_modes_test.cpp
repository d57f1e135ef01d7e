// What the kit finds on the configured machine, and the modes it sets.
#include <gtest/gtest.h>

#include "platform/bios/video.h"
#include "platform/svga/svga.h"
#include "platform/vga/vga.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/video_calls.h"

namespace {

using SvgaProbeTest = testing_support::MachineTest;

TEST_F(SvgaProbeTest, ChipsetAndMemoryComeFromTheCardAndMemoryOnlyAfterTheProbe) {
  struct Case {
    int chipset;
    bool monochrome;
    int memoryKb;
    int16_t code, reportedKb;
  };
  // Codes 16, 1 and 20 are reported as they are. Chipsets 0 and 21 and the monochrome card give 0
  // for both answers, however much memory the card has.
  const Case cases[] = {
      {16, false, 2048, 16, 2048}, {1, false, 256, 1, 256}, {20, false, 512, 20, 512},
      {0, false, 2048, 0, 0},      {21, false, 1024, 0, 0}, {15, true, 1024, 0, 0},
  };
  for (const Case& c : cases) {
    pc::Config config = testing_support::CardConfig(c.chipset, c.memoryKb);
    config.monochromeCard = c.monochrome;
    Reset(config);
    // The chipset is asked for first, so the memory size is read after the probe.
    EXPECT_EQ(SvgaChipset(), c.code) << c.chipset;
    EXPECT_EQ(SvgaVideoMemoryKb(), c.reportedKb) << c.chipset;
  }
}

TEST_F(SvgaProbeTest, ProcessorClassFollowsTheProbes) {
  for (int cpuClass : {86, 286, 386, 486}) {
    // A fresh configuration each time, so that only the processor class differs between the
    // rounds.
    pc::Config config = testing_support::VirtualConfig();
    config.cpuClass = cpuClass;
    Reset(config);
    EXPECT_EQ(SvgaCpuClass(), cpuClass);
  }
}

TEST_F(SvgaProbeTest, EachModeSetsItsResolutionViewportAndLimits) {
  struct Case {
    int16_t (*set)();
    int width, height;
  };
  const Case cases[] = {{SvgaMode320x200, 320, 200},
                        {SvgaMode640x400, 640, 400},
                        {SvgaMode640x480, 640, 480},
                        {SvgaMode800x600, 800, 600},
                        {SvgaMode1024x768, 1024, 768}};
  for (const Case& c : cases) {
    // Leaves a tiny viewport behind for the mode set to undo. If it survived, the line drawn below
    // along the bottom row would fall outside it.
    SvgaSetViewport(5, 5, 6, 6);
    ASSERT_EQ(c.set(), 1) << c.width;
    EXPECT_EQ(vga::Width(), c.width);
    EXPECT_EQ(vga::Height(), c.height);
    // The limits are the last valid coordinates and not the sizes: a width of 320 gives 319.
    EXPECT_EQ(svgaMaxX, c.width - 1);
    EXPECT_EQ(svgaMaxY, c.height - 1);
    // The viewport is the whole screen again: a line along the bottom right edge shows.
    SvgaDrawLine(1, 7, 0, svgaMaxY, svgaMaxX, svgaMaxY);
    EXPECT_EQ(testing_support::GetPixel(svgaMaxX, svgaMaxY), 7);
  }
  EXPECT_EQ(SvgaTextMode(), 1);
  EXPECT_FALSE(vga::InGraphicsMode());
  EXPECT_EQ(bios::GetVideoMode(), 3);
  // In text mode both limits drop to 0 and do not keep those of the last graphics mode.
  EXPECT_EQ(svgaMaxX, 0);
  EXPECT_EQ(svgaMaxY, 0);
}

TEST_F(SvgaProbeTest, ModesTheCardLacksAreRefusedAndLeaveTheLimits) {
  // At one byte a pixel 800x600 takes 480000 bytes and fits in 512 KB (524288), while 1024x768
  // needs 786432. The refused call must leave the limits of the mode already set.
  Reset(testing_support::CardConfig(16, 512));
  ASSERT_EQ(SvgaMode800x600(), 1);
  EXPECT_EQ(SvgaMode1024x768(), 0);
  EXPECT_EQ(svgaMaxX, 799);

  // 640x480 would fit in this memory too (307200 bytes), so here it is the chipset that decides.
  Reset(testing_support::CardConfig(0, 512));
  EXPECT_EQ(SvgaMode640x480(), 0);
  EXPECT_EQ(SvgaMode320x200(), 1);  // plain VGA
}

TEST_F(SvgaProbeTest, BiosModeReadAndSet) {
  // The fixture's machine starts in text mode 3.
  EXPECT_EQ(SvgaGetBiosMode(), 3);
  SvgaSetBiosMode(0x13);
  EXPECT_EQ(SvgaGetBiosMode(), 0x13);
  EXPECT_EQ(vga::Width(), 320);
}

}  // namespace
