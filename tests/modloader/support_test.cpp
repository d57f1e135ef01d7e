/*
 * Tests the helpers the stages share: unpacking of resources, marker lines and palette fades.
 * Unpack is called on plain byte buffers filled with a known value, so bytes it should leave alone
 * can be seen. The other helpers need a machine; fades are judged once by the colours left in the
 * DAC and once by catching each port write together with the beam position at that moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "modloader/console.h"
#include "modloader/marker_lines.h"
#include "modloader/palette_fades.h"
#include "modloader/start_values.h"
#include "modloader/unpack.h"
#include "platform/bios/video.h"
#include "platform/machine/io.h"
#include "platform/time/clock.h"
#include "platform/vga/scan_position.h"
#include "tests/modloader/dac.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"

namespace {

// Puts the four header bytes in front of the data: format, length with the low byte first, and
// escape byte. The length is a separate argument so that a test can claim more than there is; 500
// becomes F4h 01h.
std::vector<uint8_t> Resource(uint8_t format, uint8_t escape, const std::vector<uint8_t>& data, size_t length) {
  std::vector<uint8_t> resource = data;
  resource.insert(resource.begin(), {format, uint8_t(length), uint8_t(length >> 8), escape});
  return resource;
}

// The escape byte switches between literals and runs, and in a run each value is followed by its
// count. So 5, FFh, 7, 2, FFh, 8 gives one 5, two 7s, and then 8 as a literal again. Writing stops
// one byte before the size.
TEST(Unpack, RunsAndLiteralsUpToOneByteShortOfTheSize) {
  struct Case {
    const char* what;
    std::vector<uint8_t> packed;  // after the header; escape byte FFh
    uint16_t size;
    std::vector<uint8_t> out;     // the destination afterwards, from EEh everywhere
  } cases[] = {
      {"literals", {1, 2, 3, 4}, 5, {1, 2, 3, 4, 0xEE}},
      {"a run", {0xFF, 9, 3}, 5, {9, 9, 9, 0xEE, 0xEE}},
      {"a run cut at size - 1", {0xFF, 9, 200}, 5, {9, 9, 9, 9, 0xEE}},
      {"runs and back to literals", {5, 0xFF, 7, 2, 0xFF, 8}, 8, {5, 7, 7, 8, 0xEE, 0xEE, 0xEE, 0xEE}},
      {"a count of zero", {0xFF, 7, 0, 6, 1}, 8, {6, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
      // Reading stops once as many packed bytes have been read as the destination holds.
      {"no more packed bytes than the size", {0xFF, 7, 2, 0xFF, 8}, 5, {7, 7, 0xEE, 0xEE, 0xEE}},
      {"packed data past the length is not read", {1, 2}, 5, {1, 2, 0xEE, 0xEE, 0xEE}},
      {"size 0 writes nothing", {1, 2}, 0, {0xEE}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> resource = Resource(kPackedRuns, 0xFF, c.packed, c.packed.size());
    // Sized by the expected bytes and not by `size`, so the case of size 0 still has a byte that
    // shows whether something was written.
    std::vector<uint8_t> out(c.out.size(), 0xEE);
    Unpack(resource.data(), resource.size(), out.data(), c.size);
    EXPECT_EQ(out, c.out) << c.what;
  }
}

TEST(Unpack, A768ByteResourceYields767AndKeepsTheLast) {
  std::vector<uint8_t> packed;
  // Counts go up to 255, so 767 bytes take four runs of 255, 255, 255 and 2. The escape byte after
  // each run returns to literals and the next one opens a new run.
  for (int i = 0; i < 767; i += 255)
    for (uint8_t b : {0xFF, 0x2A, std::min(255, 767 - i), 0xFF}) packed.push_back(b);
  std::vector<uint8_t> resource = Resource(kPackedRuns, 0xFF, packed, packed.size());
  std::vector<uint8_t> palette(768, 0);
  // A mark in the last byte, which has to survive the unpacking.
  palette.back() = 0x11;
  Unpack(resource.data(), resource.size(), palette.data(), 768);
  EXPECT_EQ(std::count(palette.begin(), palette.end() - 1, 0x2A), 767);
  EXPECT_EQ(palette.back(), 0x11);
}

TEST(Unpack, OtherFormatsAndShortResources) {
  std::vector<uint8_t> out(4, 0xEE);
  // Stored data fills all four bytes, unlike runs, which end one short; the fifth packed byte no
  // longer fits and is left.
  std::vector<uint8_t> stored = Resource(kPackedStored, 0, {1, 2, 3, 4, 5}, 5);
  Unpack(stored.data(), stored.size(), out.data(), 4);
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3, 4})) << "format 0 is stored as it is";
  for (uint8_t format : {1, 2, 7}) {
    std::vector<uint8_t> unknown = Resource(format, 0, {1, 2, 3}, 3);
    std::vector<uint8_t> untouched(4, 0xEE);
    Unpack(unknown.data(), unknown.size(), untouched.data(), 4);
    EXPECT_EQ(untouched, std::vector<uint8_t>(4, 0xEE)) << "format " << int(format);
  }
  // A length field beyond the resource's end: only the bytes that are there are read.
  std::vector<uint8_t> cut = Resource(kPackedRuns, 0xFF, {0xFF, 3}, 500);
  std::vector<uint8_t> big(600, 0xEE);
  Unpack(cut.data(), cut.size(), big.data(), 600);
  EXPECT_EQ(big, std::vector<uint8_t>(600, 0xEE));
  Unpack(cut.data(), 2, big.data(), 600);  // not even a header
}

class SupportTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    SetModloaderStartValues();
  }
};

// The marker keeps the normal colour 7 and the text gets 9. WriteMarkerLine ends its row, so the
// second marker begins on row 2, and the text attribute must be back at 7 for whatever is written
// next.
TEST_F(SupportTest, MarkerLinesInTheirColours) {
  console::Start();
  StartSupport();
  console::ClearScreen();
  WriteMarkerLine("Hello");
  WriteMarker("x");
  EXPECT_EQ(screen::Row(1).substr(0, 8), "\xfe Hello ");
  EXPECT_EQ(screen::Attr(1, 1), 7);
  EXPECT_EQ(screen::Attr(1, 3), 9);
  EXPECT_EQ(screen::Row(2).substr(0, 3), "\xfe x");
  EXPECT_EQ(screen::Attr(2, 3), 9);
  EXPECT_EQ(console::textAttr, 7);
}

TEST_F(SupportTest, FadesEndBlackOrOnThePalette) {
  bios::SetVideoMode(0x13);
  PaletteBuffer palette;
  // DAC components have six bits, so the values stay in the range 0 to 63 and can be compared
  // exactly after a fade.
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = uint8_t(i % 64);
  for (uint8_t steps : {1, 2, 7}) {
    FadePaletteIn(0, 255, steps, palette);
    for (int entry : {0, 17, 255}) EXPECT_EQ(dac::Entry(entry)[1], palette[size_t(entry) * 3 + 1]) << int(steps);
    FadePaletteOut(10, 20, steps, palette);
    EXPECT_EQ(dac::Entry(10), (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(dac::Entry(20), (std::array<uint8_t, 3>{0, 0, 0}));
    // Byte 63 is the red of entry 21, the first one behind the faded range.
    EXPECT_EQ(dac::Entry(21)[0], palette[63]) << "entries past the last stay";
  }
  // Reading back from the DAC replaces the buffer: byte 30, the red of entry 10, is now black, and
  // byte 63 is unchanged.
  ReadPalette(palette);
  EXPECT_EQ(palette[30], 0);
  EXPECT_EQ(palette[63], 63 % 64);
}


// A fade's DAC writes caught at the ports (the DAC itself left out): each write's index, the
// values after it, and whether the vertical retrace was in progress when they began.
struct FadeTrace {
  struct Write {
    uint8_t index;
    bool inRetrace;
    std::vector<uint8_t> values;
  };
  std::vector<Write> writes;
  static void Out(void* unit, uint16_t port, uint8_t value) {
    auto* trace = static_cast<FadeTrace*>(unit);
    if (port == 0x3C8) {
      trace->writes.push_back({value, false, {}});
      return;
    }
    // Relies on an index having been written first, as the BIOS and the fades do; values with no
    // index before them would find the list empty.
    FadeTrace::Write& write = trace->writes.back();
    // Bit 3 of the status is the vertical retrace. It is taken at the first value only, which is
    // when the block begins.
    if (write.values.empty()) write.inRetrace = vga::scan_position::StatusAt(timing::Now()) & 8;
    write.values.push_back(value);
  }
};

TEST_F(SupportTest, EachFadeStepIsThePaletteScaledDownAndWrittenAtARetrace) {
  bios::SetVideoMode(0x13);
  PaletteBuffer palette{};
  const std::vector<uint8_t> full{63, 10, 1, 30, 31, 2}, black(6, 0);
  // Three bytes an entry, so entry 2 starts at byte 6.
  std::copy(full.begin(), full.end(), palette.begin() + 6);  // entries 2 and 3
  // Each component is scaled and rounded down: 10 * 2 / 3 is 6, 31 * 2 / 3 is 20, and 1 falls to 0
  // at the first step.
  const std::vector<uint8_t> twoThirds{42, 6, 0, 20, 20, 1}, third{21, 3, 0, 10, 10, 0};
  struct Case {
    bool in;
    uint8_t steps;
    std::vector<std::vector<uint8_t>> writes;
  } cases[] = {
      {false, 1, {full, black}},
      {true, 1, {black, full}},
      {false, 3, {full, twoThirds, third, black}},
      {true, 3, {black, third, twoThirds, full}},
  };
  // A fade of n steps makes n + 1 writes, since both ends are written: three steps out give full,
  // two thirds, one third and black.
  for (const Case& c : cases) {
    FadeTrace trace;
    io::Claim(0x3C8, 0x3C9, {.write = FadeTrace::Out, .unit = &trace});
    (c.in ? FadePaletteIn : FadePaletteOut)(2, 3, c.steps, palette);
    ASSERT_EQ(trace.writes.size(), c.writes.size()) << c.in << int(c.steps);
    for (size_t i = 0; i < c.writes.size(); ++i) {
      EXPECT_EQ(trace.writes[i].index, 2);
      EXPECT_TRUE(trace.writes[i].inRetrace) << "write " << i;
      EXPECT_EQ(trace.writes[i].values, c.writes[i]) << c.in << int(c.steps) << " write " << i;
    }
  }
}

}  // namespace
