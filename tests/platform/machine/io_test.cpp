// The port bus on its own: claims with handlers, register files read and written in place, and
// ports nobody claimed.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "platform/machine/io.h"

namespace {

class PortBus : public ::testing::Test {
 protected:
  void SetUp() override { io::Reset(); }
  void TearDown() override { io::Reset(); }
};

struct File {
  uint8_t index = 0;
  std::array<uint8_t, 4> values{};
  io::IndexedRegisterFile Claimable() { return {.index = &index, .indexMask = 0x07, .values = values.data(), .count = 4}; }
};

TEST_F(PortBus, UnclaimedPortsReadFFhAndTakeNothing) {
  io::Out(0x1234, 0x55);
  io::OutWord(0x1234, 0x5555);
  EXPECT_EQ(io::In(0x1234), 0xFF);
}

TEST_F(PortBus, HandlersSeeTheirPortsAndUnit) {
  std::vector<std::pair<uint16_t, uint8_t>> writes;
  io::Claim(0x60, 0x61,
            {.read = [](void*, uint16_t port) { return uint8_t(port); },
             .write = [](void* unit, uint16_t port, uint8_t value) {
               static_cast<std::vector<std::pair<uint16_t, uint8_t>>*>(unit)->emplace_back(port, value);
             },
             .unit = &writes});
  EXPECT_EQ(io::In(0x61), 0x61);
  io::OutWord(0x60, 0xBBAA);
  EXPECT_EQ(writes, (std::vector<std::pair<uint16_t, uint8_t>>{{0x60, 0xAA}, {0x61, 0xBB}}));
  EXPECT_EQ(io::In(0x62), 0xFF);
}

// The index takes the bits the unit decodes; an index past the registers reads FFh and drops writes.
TEST_F(PortBus, RegisterFilesBehindAnIndexPort) {
  File file;
  io::ClaimIndexed(0x3C4, file.Claimable());
  io::Out(0x3C4, 0x0A);
  EXPECT_EQ(file.index, 0x02);
  EXPECT_EQ(io::In(0x3C4), 0x02);
  io::Out(0x3C5, 0x77);
  EXPECT_EQ(file.values[2], 0x77);
  EXPECT_EQ(io::In(0x3C5), 0x77);
  io::Out(0x3C4, 0x05);
  io::Out(0x3C5, 0x99);
  EXPECT_EQ(io::In(0x3C5), 0xFF);
  EXPECT_EQ(file.values, (std::array<uint8_t, 4>{0, 0, 0x77, 0}));
}

// OUT DX, AX at the index port selects and writes at once; at the data port the high byte goes on to
// the next port, which is not the file's.
TEST_F(PortBus, WordWritesToARegisterFile) {
  File file;
  io::ClaimIndexed(0x3D4, file.Claimable());
  io::OutWord(0x3D4, 0x4203);
  EXPECT_EQ(file.index, 3);
  EXPECT_EQ(file.values[3], 0x42);
  io::OutWord(0x3D4, 0x4304);
  EXPECT_EQ(file.index, 4);
  EXPECT_EQ(file.values, (std::array<uint8_t, 4>{0, 0, 0, 0x42}));
  io::Out(0x3D4, 0);
  io::OutWord(0x3D5, 0x1101);
  EXPECT_EQ(file.values[0], 0x01);
  EXPECT_EQ(file.index, 0);
  EXPECT_EQ(io::In(0x3D6), 0xFF);
}

// REP OUTSW: word after word, as OUT DX, AX each, whether the port holds a register file or not.
TEST_F(PortBus, WordStringsAreWordWritesInTurn) {
  File file;
  io::ClaimIndexed(0x3CE, file.Claimable());
  const uint16_t words[] = {0x1101, 0x2202, 0x3309, 0x4401};
  io::OutWords(0x3CE, words, 4);
  EXPECT_EQ(file.values, (std::array<uint8_t, 4>{0, 0x44, 0x22, 0}));
  EXPECT_EQ(file.index, 1);
  std::vector<std::pair<uint16_t, uint8_t>> writes;
  io::Claim(0x40, 0x41,
            {.write = [](void* unit, uint16_t port, uint8_t value) {
               static_cast<std::vector<std::pair<uint16_t, uint8_t>>*>(unit)->emplace_back(port, value);
             },
             .unit = &writes});
  io::OutWords(0x40, words, 2);
  EXPECT_EQ(writes, (std::vector<std::pair<uint16_t, uint8_t>>{{0x40, 0x01}, {0x41, 0x11}, {0x40, 0x02}, {0x41, 0x22}}));
}

TEST_F(PortBus, RegisterFilesSitAtEvenIndexPorts) {
  File file;
  EXPECT_THROW(io::ClaimIndexed(0x3D5, file.Claimable()), std::invalid_argument);
}

}  // namespace
