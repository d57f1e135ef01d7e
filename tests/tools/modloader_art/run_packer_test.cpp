/*
 * Packs data with the generator's packer and unpacks it with the program's own unpacker, so that
 * the two sides are held to one format. The round trip runs over long runs, short runs, noise and
 * the smallest input, and checks the header fields on the way. Input that the format cannot hold
 * must give an empty string.
 */
#include "tools/modloader_art/run_packer.h"

#include <gtest/gtest.h>

#include <random>

#include "modloader/unpack.h"

namespace {

// The original must not be empty, because its last byte is copied, and must fit the 16-bit size
// handed to the unpacker. As that last byte is filled in beforehand, the comparison says nothing
// about it.
std::vector<uint8_t> Unpacked(const std::string& packed, const std::vector<uint8_t>& original) {
  std::vector<uint8_t> out(original.size(), 0);
  out.back() = original.back();  // the byte the unpacker leaves alone
  Unpack(reinterpret_cast<const uint8_t*>(packed.data()), packed.size(), out.data(), uint16_t(out.size()));
  return out;
}

TEST(RunPacker, PackedDataUnpacksToTheOriginal) {
  // The fixed seed gives the same data in every run, so a failure can be repeated.
  std::mt19937 random(3);
  std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"one value", std::vector<uint8_t>(64000, 9)},
      {"two bytes", {1, 2}},
      {"runs of every length around 255", {}},
      {"noise in 200 values", std::vector<uint8_t>(5000)},
      {"short runs and literals", {}},
  };
  // The lengths are 250, 253, 256 and so on up to 520, and each run's value is the low byte of its
  // length: 250, 253, 0, 3. Neighbours always differ, so no two runs merge into a longer one.
  for (int length = 250; length <= 520; length += 3) cases[2].second.insert(cases[2].second.end(), size_t(length), uint8_t(length));
  // Values from 200 up never occur, which leaves the packer a free value for its escape.
  for (uint8_t& b : cases[3].second) b = uint8_t(random() % 200);
  for (int i = 0; i < 3000; ++i) cases[4].second.insert(cases[4].second.end(), size_t(random() % 5 + 1), uint8_t(random() % 50));
  for (const auto& [what, data] : cases) {
    std::string packed = modloader_art::PackRuns(data);
    ASSERT_FALSE(packed.empty()) << what;
    EXPECT_EQ(uint8_t(packed[0]), kPackedRuns);
    // The header holds the size of what follows its 4 bytes, low byte first: 604 packed bytes
    // store 600 as 0x58, 0x02. Without the casts a byte above 127 could be sign-extended and spoil
    // the sum.
    EXPECT_EQ(size_t(uint8_t(packed[1]) | uint8_t(packed[2]) << 8), packed.size() - 4) << what;
    EXPECT_EQ(Unpacked(packed, data), data) << what;
  }
  // 64000 equal bytes need 251 runs, about 502 bytes plus the header.
  EXPECT_LT(modloader_art::PackRuns(cases[0].second).size(), 600u) << "a run is two bytes per 255";
}

TEST(RunPacker, RefusesWhatTheFormatCannotHold) {
  // Twice round all 256 byte values, so each of them is in use.
  std::vector<uint8_t> everyValue(512);
  for (size_t i = 0; i < everyValue.size(); ++i) everyValue[i] = uint8_t(i);
  EXPECT_TRUE(modloader_art::PackRuns(everyValue).empty()) << "no value is left for the escape";
  EXPECT_TRUE(modloader_art::PackRuns({7}).empty());
  EXPECT_TRUE(modloader_art::PackRuns(std::vector<uint8_t>(70000, 1)).empty()) << "sizes are 16-bit";
}

}  // namespace
