/*
 * Checks the sound device menu by running it on machines with different parallel ports and with or
 * without a Sound Blaster. Keys are queued before the menu is called, so it finds its answer
 * waiting, and the test then compares the returned device and the text left on the screen. The
 * machine is reset for every letter, so no keys or text carry over.
 */
#include <gtest/gtest.h>

#include "platform/bios/keyboard.h"
#include "platform/pc/host.h"
#include "platform/mod/mod.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"

namespace {

// The two lists run in parallel: the device at index 0 belongs to the line with letter A.
struct MenuCase {
  int parallelPorts;
  bool soundBlaster;
  std::vector<std::string> lines;  // after the banner
  std::vector<uint8_t> devices;    // by letter
};

TEST(DeviceMenu, ListsTheDevicesThePcHasOneLetterEach) {
  const MenuCase cases[] = {
      {1, true, {"  A  PC speaker", "  B  D/A converter on LPT1, mono", "  C  Sound Blaster at 220h", "  D  No sound"},
       {kModSpeaker, kModDacLpt1, kModSoundBlaster, kModNoSound}},
      {0, false, {"  A  PC speaker", "  B  No sound"}, {kModSpeaker, kModNoSound}},
      {3, false,
       {"  A  PC speaker", "  B  D/A converter on LPT1, mono", "  C  D/A converter on LPT2, mono",
        "  D  D/A converter on LPT3, mono", "  E  D/A converters on LPT1 and LPT2, stereo", "  F  No sound"},
       {kModSpeaker, kModDacLpt1, uint8_t(kModDacLpt1 + 1), uint8_t(kModDacLpt1 + 2), kModStereoDac, kModNoSound}},
  };
  for (const MenuCase& c : cases) {
    for (size_t letter = 0; letter < c.devices.size(); ++letter) {
      pc::Config config = testing_support::VirtualConfig();
      config.parallelPorts = c.parallelPorts;
      config.soundBlaster = c.soundBlaster;
      host::Attach(nullptr);
      pc::Reset(config);
      ModInit();
      // Keys that name no device are passed over; the letter counts in either case.
      for (uint8_t ascii : {uint8_t('1'), uint8_t('Z'), uint8_t(0)}) bios::PushKey({0x3B, ascii});
      bios::PushKey({0x1E, uint8_t('a' + letter)});
      EXPECT_EQ(ModChooseDevice(), c.devices[letter]) << c.parallelPorts << " ports, letter " << letter;
      EXPECT_EQ(screen::Row(1).substr(0, 29), "MiniMod v0.03 - sound output:");
      for (size_t i = 0; i < c.lines.size(); ++i)
        EXPECT_EQ(screen::Row(int(i) + 2).substr(0, c.lines[i].size()), c.lines[i]);
      // The range ends at the last letter offered, and the choice is echoed as a capital: two
      // devices and key b give "Your choice (A-B): B".
      std::string prompt = std::string("Your choice (A-") + char('A' + c.devices.size() - 1) + "): " + char('A' + letter);
      EXPECT_EQ(screen::Row(int(c.lines.size()) + 2).substr(0, prompt.size()), prompt);
    }
  }
}

}  // namespace
