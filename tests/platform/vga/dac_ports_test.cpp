// The DAC's port protocol, as the fades of the splash programs drive it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/bios/video.h"
#include "platform/machine/io.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/video_calls.h"

namespace {

using testing_support::MachineTest;

// Writing the first entry to 3C7h selects reading; every three reads of 3C9h then deliver one
// entry's red, green and blue and move the address on. The DAC is left in read mode.
std::vector<uint8_t> ReadEntries(uint8_t first, int count) {
  io::Out(0x3C7, first);
  std::vector<uint8_t> values;
  for (int i = 0; i < count * 3; ++i) values.push_back(io::In(0x3C9));
  return values;
}

TEST_F(MachineTest, DacWritesAutoIncrementAndKeepSixBits) {
  io::Out(0x3C8, 10);
  for (uint8_t v : {1, 2, 3, 0xFF, 0x40, 0x3F}) io::Out(0x3C9, v);
  EXPECT_EQ(ReadEntries(10, 2), (std::vector<uint8_t>{1, 2, 3, 0x3F, 0x00, 0x3F}));
  // ReadEntries has set the address back to 10 in between, so this 12 comes from its two entries
  // read, not from the writes.
  EXPECT_EQ(io::In(0x3C8), 12) << "the address moved on after two entries";
}

TEST_F(MachineTest, DacStateTellsReadFromWriteMode) {
  io::Out(0x3C7, 0);
  // The low two bits are 3 after an address written for reading and 0 after one written for
  // writing.
  EXPECT_EQ(io::In(0x3C7) & 3, 3);
  io::Out(0x3C8, 0);
  EXPECT_EQ(io::In(0x3C7) & 3, 0);
}

TEST_F(MachineTest, DacAddressWrapsAndAWholePaletteRoundTrips) {
  std::vector<uint8_t> palette(768);
  // Masked to six bits, so that the palette can come back exactly as written.
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = uint8_t((i * 7) & 0x3F);
  // The splash programs' palette write: 3C7h <- 0, 3C8h <- 0, 768 values.
  io::Out(0x3C7, 0);
  // This must be the last address written: it is what puts the DAC into write mode.
  io::Out(0x3C8, 0);
  for (uint8_t v : palette) io::Out(0x3C9, v);
  EXPECT_EQ(ReadEntries(0, 256), palette);
  // The first three values fill entry 255 and the next three land in entry 0. Reading two entries
  // from 255 wraps the same way.
  io::Out(0x3C8, 255);
  for (uint8_t v : {9, 8, 7, 6, 5, 4}) io::Out(0x3C9, v);
  EXPECT_EQ(ReadEntries(255, 2), (std::vector<uint8_t>{9, 8, 7, 6, 5, 4}));
  std::vector<uint8_t> viaBlock(6);
  testing_support::GetDacBlock(255, 2, viaBlock.data());
  EXPECT_EQ(viaBlock, (std::vector<uint8_t>{9, 8, 7, 6, 5, 4}));
}

TEST_F(MachineTest, DacBlocksThroughThePorts) {
  const uint8_t rgb[] = {0x3F, 0x00, 0x10, 0x01, 0x02, 0x03};
  // Written by the block call and read back through the bare ports, so the block call is not
  // checked against itself.
  testing_support::SetDacBlock(100, 2, rgb);
  EXPECT_EQ(ReadEntries(100, 2), std::vector<uint8_t>(rgb, rgb + 6));
}

}  // namespace
