/*
 * Checks how run::ReadMachineSetting turns a comma-separated list of NAME=VALUE settings into
 * fields of a pc::Config. It returns true when the whole list could be read, and otherwise false
 * with one line in error that names the setting at fault and the values it may have.
 */
#include "platform/run/machine_setting.h"

#include <gtest/gtest.h>

namespace {

TEST(MachineSetting, EachSettingReachesThePcsConfiguration) {
  pc::Config config;
  std::string error;
  ASSERT_TRUE(run::ReadMachineSetting(
      "cpu=286,video-kb=512,chipset=3,card=mono,lpt=2,sound-blaster=off,mouse=off,multitasker=desqview:2.26", config,
      error))
      << error;
  EXPECT_EQ(config.cpuClass, 286);
  EXPECT_EQ(config.videoMemoryKb, 512);
  EXPECT_EQ(config.svgaChipset, 3);
  EXPECT_TRUE(config.monochromeCard);
  EXPECT_EQ(config.parallelPorts, 2);
  EXPECT_FALSE(config.soundBlaster);
  EXPECT_EQ(config.mouse, 0);
  EXPECT_EQ(config.multitasker, 1);
  // The major version is the high byte and the minor the low one: 2.26 is 2 and 26, or 0x02 and
  // 0x1A. A minor of 256 would not fit its byte.
  EXPECT_EQ(config.multitaskerVersion, 0x021A);

  // Unnamed settings keep their defaults; the last of a repeated one counts; a version may be left out.
  pc::Config some;
  // The empty items, between the two commas and after the last one, are passed over.
  ASSERT_TRUE(run::ReadMachineSetting("cpu=86,,cpu=386,multitasker=windows-nt,mouse=on,card=vga,", some, error));
  EXPECT_EQ(some.cpuClass, 386);
  EXPECT_EQ(some.multitasker, 10);
  EXPECT_EQ(some.multitaskerVersion, 0);
  EXPECT_EQ(some.mouse, 1);
  EXPECT_FALSE(some.monochromeCard);
  // Compared with a fresh Config, so a changed default does not break the test.
  EXPECT_EQ(some.videoMemoryKb, pc::Config().videoMemoryKb);
  EXPECT_TRUE(run::ReadMachineSetting("", some, error));
}

// Numbers must fill the whole value, so 286x is refused, and a good setting in front, as in the
// last case, does not hide a bad one.
TEST(MachineSetting, ABadSettingIsNamedWithWhatItMayBe) {
  const struct {
    const char* setting;
    const char* error;
  } cases[] = {
      {"cpu=586", "cpu is 86, 286, 386 or 486, not \"586\""},
      {"cpu=286x", "cpu is 86, 286, 386 or 486, not \"286x\""},
      {"cpu=", "cpu is 86, 286, 386 or 486, not \"\""},
      {"card=ega", "card is vga or mono, not \"ega\""},
      {"chipset=21", "chipset is a SuperVGA family from 1 to 20 (16: VESA compatible), or 0 for none, not \"21\""},
      {"video-kb=128", "video-kb is the video memory in KB, from 256 to 16384, not \"128\""},
      {"lpt=-1", "lpt is the number of parallel ports, 0 to 3, not \"-1\""},
      {"sound-blaster=yes", "sound-blaster is on or off, not \"yes\""},
      {"mouse=2", "mouse is on or off, not \"2\""},
      {"multitasker=desqview:2", "multitasker is none, desqview,"},
      {"multitasker=geos", "multitasker is none, desqview,"},
      {"multitasker=vmix:1.256", "or windows-nt, each with :MAJOR.MINOR for a version of its own, not \"vmix:1.256\""},
      {"fpu=387", "there is no setting \"fpu\"; there are cpu, card, chipset, video-kb, lpt, sound-blaster, mouse and multitasker"},
      {"cpu", "\"cpu\" is no NAME=VALUE setting"},
      {"lpt=2,cpu=\x1b[2J", "cpu is 86, 286, 386 or 486, not \"\\x1B[2J\""},
  };
  for (const auto& c : cases) {
    pc::Config config;
    std::string error;
    EXPECT_FALSE(run::ReadMachineSetting(c.setting, config, error)) << c.setting;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.setting << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.setting;
  }
}

}  // namespace
