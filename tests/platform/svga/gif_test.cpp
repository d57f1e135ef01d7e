// GIF87a pictures: every result code, the header's facts, the picture as giflib decodes it,
// clipping, the part kept when data runs out, pictures that lack nothing but their ends, the
// drawing's pace, the display served through a long decode, and real-world files.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/bios/key_names.h"
#include "platform/bios/keyboard.h"
#include "platform/dos/dos.h"
#include "platform/pc/host.h"
#include "platform/pc/pc.h"
#include "platform/svga/svga.h"
#include "platform/time/clock.h"
#include "platform/vga/vga.h"
#include "tests/support/gif_fixture.h"
#include "tests/support/host_path.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/video_calls.h"

namespace {

using testing_support::DecodedGif;
using testing_support::EncodeGif;
using testing_support::GifParts;
using testing_support::GifPicture;

class SvgaGifTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    pc::Config config = testing_support::VirtualConfig();
    config.hostStartDir = dir_.path();
    Reset(config);
  }
  void Write(const std::string& name, const std::string& bytes) { dir_.Write(name, bytes); }
  std::string HostPath(const std::string& name) const { return dir_.path() + "/" + name; }
  // Pixel (x, y) of the screen is picture pixel (x - atX, y - atY) wherever both exist inside the clip.
  void ExpectPictureAt(const DecodedGif& gif, int atX, int atY, int rowsDrawn) const {
    // Mismatches are counted and checked once; a check for each pixel could print hundreds of
    // thousands of failures for one wrong picture.
    int mismatches = 0;
    for (int y = 0; y < vga::Height(); ++y)
      for (int x = 0; x < vga::Width(); ++x) {
        int px = x - atX, py = y - atY;
        // With fewer rows drawn than the picture has, the rows below must be 0. This also rejects
        // stray pixels, not just missing ones.
        bool inside = px >= 0 && py >= 0 && px < gif.width && py < rowsDrawn;
        uint8_t expected = inside ? gif.pixels[size_t(py) * size_t(gif.width) + size_t(px)] : 0;
        mismatches += testing_support::GetPixel(x, y) != expected;
      }
    EXPECT_EQ(mismatches, 0);
  }

  testing_support::TempDir dir_;
};

// Needed for Byte(0): a plain "\0" literal would be taken as an empty string.
std::string Byte(int value) { return std::string(1, char(value)); }

TEST_F(SvgaGifTest, ResultCodesOfInfoAndDraw) {
  // Four bits make 16 colours, so the table is 48 bytes long; the cuts below count on that.
  GifParts good = EncodeGif({.width = 16, .height = 12, .colourBits = 4});
  // Each variant changes a fresh copy of the good picture, so a case has just the one fault it is
  // named for.
  auto variant = [&](auto change) {
    GifParts parts = good;
    change(parts);
    return parts.bytes();
  };
  std::string noGlobal = variant([](GifParts& p) {
    // Clears the flag for a global colour table; the table goes as well, so that the bytes after
    // the header are still in step.
    p.screen[4] = char(p.screen[4] & 0x7F);
    p.table.clear();
  });
  std::string local = variant([](GifParts& p) {
    // Bit 7 announces a local table, and the low bits 3 give it 2^(3+1) = 16 colours, the size of
    // the table copied in.
    p.image[9] = char(p.image[9] | 0x80 | 0x03);
    p.localTable = p.table;
  });
  std::string data = good.bytes();
  struct Case {
    const char* name;
    std::string bytes;
    int16_t info, draw;
  };
  // Info reads the headers and draw the data too, so the codes differ just where the fault lies in
  // the pixel data: DATA.GIF and GARBLED.GIF give 1 and then -4. The cuts follow the layout: 6
  // bytes of signature and 7 of screen descriptor make 13, then come 48 of table. SCREEN.GIF thus
  // ends inside the descriptor, TABLE.GIF after 20 table bytes and DESCR.GIF 5 bytes into the
  // image descriptor.
  const Case cases[] = {
      {"GOOD.GIF", data, 1, 1},
      {"GIF89A.GIF", variant([](GifParts& p) { p.signature = "GIF89a"; }), -1, -1},
      {"NOTGIF.GIF", "PNG and some more bytes", -1, -1},
      {"SHORT.GIF", "GIF8", -1, -1},
      {"EMPTY.GIF", "", -1, -1},
      {"INTERLAC.GIF", variant([](GifParts& p) { p.image[9] = char(p.image[9] | 0x40); }), -2, -2},
      {"NOGLOBAL.GIF", noGlobal, -3, -3},
      {"LOCAL.GIF", local, -3, -3},
      {"ASPECT.GIF", variant([](GifParts& p) { p.screen[6] = 49; }), -4, -4},
      {"EXTENS.GIF", variant([](GifParts& p) { p.beforeImage = "!\xFE\x02hi" + Byte(0); }), -4, -4},
      {"TRAILER.GIF", variant([](GifParts& p) { p.beforeImage = ";"; }), -4, -4},
      {"SCREEN.GIF", data.substr(0, 10), -4, -4},
      {"TABLE.GIF", data.substr(0, 13 + 20), -4, -4},
      {"DESCR.GIF", data.substr(0, 13 + 48 + 5), -4, -4},
      {"DATA.GIF", data.substr(0, data.size() - 12), 1, -4},
      {"CODESIZE.GIF", variant([](GifParts& p) { p.data[0] = 13; }), -4, -4},
      {"GARBLED.GIF", variant([](GifParts& p) { p.data.replace(p.data.size() / 2, 8, 8, '\xFF'); }), 1, -4},
  };
  SvgaMode640x480();
  for (const Case& c : cases) {
    Write(c.name, c.bytes);
    int16_t w = -7, h = -7, colours = -7;
    PaletteBuffer palette{};
    EXPECT_EQ(SvgaGifInfo(c.name, w, h, colours, palette), c.info) << c.name;
    EXPECT_EQ(SvgaGifDraw(1, 0, 0, c.name), c.draw) << c.name;
  }
  int16_t w, h, colours;
  PaletteBuffer palette{};
  EXPECT_EQ(SvgaGifInfo("MISSING.GIF", w, h, colours, palette), 0);
  EXPECT_EQ(SvgaGifDraw(1, 0, 0, "MISSING.GIF"), 0);
  EXPECT_EQ(SvgaGifDraw(0, 0, 0, "MISSING.GIF"), 1);  // mode 0 reads nothing
}

TEST_F(SvgaGifTest, InfoGivesTheFirstImageAndTheTableAsStored) {
  // A width of 300 needs both bytes of its field, and table values above 63 would show any scaling
  // down to the display's palette range.
  GifPicture picture{.width = 300, .height = 7, .colourBits = 2, .palette = {255, 0, 7, 64, 63, 62, 1, 2, 3, 200, 100, 0}};
  Write("SMALL.GIF", EncodeGif(picture).bytes());
  int16_t w = 0, h = 0, colours = 0;
  PaletteBuffer palette;
  // A filler that is not in the table, so bytes that were never written cannot pass for stored
  // ones.
  palette.fill(0xAA);
  ASSERT_EQ(SvgaGifInfo("small.gif", w, h, colours, palette), 1);
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 7);
  EXPECT_EQ(colours, 4);
  for (size_t i = 0; i < 12; ++i) EXPECT_EQ(palette[i], picture.palette[i]) << i;
}

TEST_F(SvgaGifTest, DrawStoresGiflibsPixelsAtTheCornerAndLeavesThePalette) {
  GifPicture picture{.width = 200, .height = 150, .pixel = [](int x, int y) { return uint8_t((x * 7) ^ (y * 3)); }};
  Write("PIC.GIF", EncodeGif(picture).bytes());
  DecodedGif decoded;
  ASSERT_TRUE(testing_support::DecodeWithGiflib(HostPath("PIC.GIF"), decoded));
  SvgaMode640x480();
  // Taken before the first drawing and compared after the last, so a palette change by any of the
  // four would show.
  PaletteBuffer before{}, after{};
  SvgaGetPalette(before, 0, 255);
  // 500 + 200 and 400 + 150 pass the right and bottom edges of 640x480; -50 and -20 cut off the
  // left columns and top rows, so the first pixel shown is not the picture's first.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{500, 400}, std::pair{-50, -20}}) {
    SvgaFillScreen(0);
    ASSERT_EQ(SvgaGifDraw(1, int16_t(x), int16_t(y), "PIC.GIF"), 1);
    ExpectPictureAt(decoded, x, y, decoded.height);
  }
  SvgaGetPalette(after, 0, 255);
  EXPECT_EQ(after, before);
}

TEST_F(SvgaGifTest, APictureLargerThanTheModeOrViewportIsClipped) {
  GifPicture picture{.width = 400, .height = 260, .pixel = [](int x, int y) { return uint8_t(x + y + 1); }};
  Write("BIG.GIF", EncodeGif(picture).bytes());
  DecodedGif decoded;
  ASSERT_TRUE(testing_support::DecodeWithGiflib(HostPath("BIG.GIF"), decoded));
  SvgaMode320x200();
  ASSERT_EQ(SvgaGifDraw(1, 0, 0, "BIG.GIF"), 1);
  ExpectPictureAt(decoded, 0, 0, decoded.height);

  SvgaFillScreen(0);
  // The viewport only masks and does not move the origin: screen pixel (10, 20) shows the
  // picture's pixel (10, 20), not its first one.
  SvgaSetViewport(10, 20, 99, 59);
  ASSERT_EQ(SvgaGifDraw(1, 0, 0, "BIG.GIF"), 1);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      bool inside = x >= 10 && x <= 99 && y >= 20 && y <= 59;
      ASSERT_EQ(testing_support::GetPixel(x, y), inside ? decoded.pixels[size_t(y) * 400 + size_t(x)] : 0) << x << "," << y;
    }
}

TEST_F(SvgaGifTest, RowsBeforeAFaultStay) {
  // The formula gives 1 all along column 0, so the loop below can tell a drawn row from the
  // background by its first pixel.
  GifPicture picture{.width = 64, .height = 64, .pixel = [](int x, int y) { return uint8_t(x * y + 1); }};
  std::string bytes = EncodeGif(picture).bytes();
  Write("FULL.GIF", bytes);
  Write("CUT.GIF", bytes.substr(0, bytes.size() / 2));
  DecodedGif decoded;
  ASSERT_TRUE(testing_support::DecodeWithGiflib(HostPath("FULL.GIF"), decoded));
  SvgaMode640x480();
  ASSERT_EQ(SvgaGifDraw(1, 0, 0, "CUT.GIF"), -4);
  int rows = 0;
  while (rows < 64 && testing_support::GetPixel(0, rows) != 0) ++rows;
  EXPECT_GT(rows, 10);
  EXPECT_LT(rows, 60);
  // A row counts as drawn by its first pixel alone, so this comparison also fails if the row at
  // the fault was stored in part.
  ExpectPictureAt(decoded, 0, 0, rows);
}

TEST_F(SvgaGifTest, APictureThatLacksNoPixelDrawsWhole) {
  GifPicture picture{.width = 64, .height = 48, .pixel = [](int x, int y) { return uint8_t(x * y + 1); }};
  GifParts parts = EncodeGif(picture);
  std::string whole = parts.bytes();
  // The cases below cut one and two bytes off the end; this makes sure they are the trailer and
  // the terminator of the data blocks, not pixels.
  ASSERT_EQ(whole.substr(whole.size() - 2), std::string("\0;", 2));
  std::string lastBlockSmall = testing_support::WithCodes(parts, testing_support::LzwCodes(parts), 2);
  // No pixel at all: a clear code and the end code in nine bits each, then the terminator.
  auto noPixels = [&](int width, int height) {
    GifParts empty = parts;
    // Width and height are stored low byte first; the high bytes are set to 0, so this takes sizes
    // up to 255.
    empty.image[5] = char(width), empty.image[6] = 0, empty.image[7] = char(height), empty.image[8] = 0;
    // A code size of 8 and a block of three bytes. Clear is 256 and end 257, packed from the
    // lowest bit up: bit 8 comes from the first, bits 9 and 17 from the second, which gives 00 03
    // 02.
    empty.data = "\x08\x03" + std::string("\x00\x03\x02", 3) + Byte(0) + ";";
    return empty.bytes();
  };
  struct Case {
    const char* name;
    std::string bytes;
    int16_t draw;
    int rows;
  };
  // SHORT.GIF loses 5 bytes: the count byte of the last two-byte block, its two bytes, the
  // terminator and the trailer. What is left is well formed up to the cut, so only the missing
  // pixels make it a fault, and the 47 full rows stay.
  const Case cases[] = {
      {"WHOLE.GIF", whole, 1, 48},
      {"NOTRAIL.GIF", whole.substr(0, whole.size() - 1), 1, 48},
      {"NOEND.GIF", whole.substr(0, whole.size() - 2), 1, 48},
      // Cut right after a sub-block that leaves the last row short: a fault, as any cut in the data.
      {"SHORT.GIF", lastBlockSmall.substr(0, lastBlockSmall.size() - 5), -4, 47},
      {"NOWIDTH.GIF", noPixels(0, 16), 1, 0},
      {"NOHEIGHT.GIF", noPixels(16, 0), 1, 0},
  };
  DecodedGif decoded;
  Write("FULL.GIF", whole);
  ASSERT_TRUE(testing_support::DecodeWithGiflib(HostPath("FULL.GIF"), decoded));
  SvgaMode640x480();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.name, c.bytes);
    // Wipes the picture of the case before, which would otherwise hide rows that this one fails to
    // draw.
    SvgaFillScreen(0);
    EXPECT_EQ(SvgaGifDraw(1, 0, 0, c.name), c.draw);
    ExpectPictureAt(decoded, 0, 0, c.rows);
  }
}

TEST_F(SvgaGifTest, ThePictureAppearsRowByRowAsMachineTimePasses) {
  Write("VGA.GIF", EncodeGif({.width = 640, .height = 480}).bytes());
  SvgaMode640x480();
  // This is the machine's clock, not the host's, so the bounds do not depend on how fast the test
  // runs: 307200 pixels have to take between 0.2 and 0.5 seconds.
  timing::Micros start = timing::Now();
  ASSERT_EQ(SvgaGifDraw(1, 0, 0, "VGA.GIF"), 1);
  double seconds = double(timing::Now() - start) / 1e6;
  EXPECT_GT(seconds, 0.2);
  EXPECT_LT(seconds, 0.5);
  // Only what is stored takes time: a picture wholly outside the screen is decoded at once,
  // in the time its file takes to read (a microsecond a byte).
  start = timing::Now();
  // Column 700 lies right of the last one, 639, so no pixel is stored.
  ASSERT_EQ(SvgaGifDraw(1, 700, 0, "VGA.GIF"), 1);
  EXPECT_LT(timing::Now() - start, timing::Micros(std::filesystem::file_size(HostPath("VGA.GIF"))) + 1000);
}

// Asks for the end of the program, as a closed window does, the first time it is served.
class ClosingDisplay : public host::Display {
 public:
  void Present(const vga::Frame&) override {}
  void Pump() override {
    // Asks once only, however often it is served.
    if (!requested) host::RequestEnd();
    requested = true;
  }
  bool HasPointer() const override { return false; }
  bool WantsFrames() const override { return false; }
  bool requested = false;
};

TEST_F(SvgaGifTest, AnEndRequestDuringALongDecodeOutsideTheScreenEndsIt) {
  // Three million pixels beside the screen: decoded without the pace's waits.
  Write("TALL.GIF", EncodeGif({.width = 1024, .height = 3000, .pixel = [](int, int) { return uint8_t(1); }}).bytes());
  SvgaMode640x480();
  ClosingDisplay display;
  host::Attach(&display);
  // An expectation and not an assertion: the test must go on to detach the display, which lives on
  // its stack.
  EXPECT_THROW(SvgaGifDraw(1, 700, 0, "TALL.GIF"), pc::ProgramEnd);
  host::Attach(nullptr);
  EXPECT_TRUE(display.requested);
  // The first request was used up by the exception, so the same drawing now runs to its end.
  EXPECT_EQ(SvgaGifDraw(1, 700, 0, "TALL.GIF"), 1);
}

// A display that acts once, the first time it is served when `due` holds.
class ActingDisplay : public host::Display {
 public:
  // `due` is asked at each serving until it first holds; `act` then runs inside the drawing call,
  // on top of whatever the decoder is doing.
  ActingDisplay(std::function<bool()> due, std::function<void()> act) : due_(std::move(due)), act_(std::move(act)) {}
  void Present(const vga::Frame&) override {}
  void Pump() override {
    if (acted_ || !due_()) return;
    // Set before acting, so that a serving from inside the action could not start it again.
    acted_ = true;
    act_();
  }
  bool HasPointer() const override { return false; }
  bool WantsFrames() const override { return false; }

 private:
  std::function<bool()> due_;
  std::function<void()> act_;
  bool acted_ = false;
};

// Clear codes decode to no pixel: giflib decodes a stream of them inside the read of one row for
// as long as it lasts, in real time as fast as the host can. The display is served meanwhile.
class ClearCodesTest : public SvgaGifTest {
 protected:
  // Runs on real time, because the decoding under test takes the host's time and the machine's own
  // clock would not measure it. The base set-up is not called; its start directory is set here in
  // the same Reset.
  void SetUp() override {
    pc::Config config = testing_support::VirtualConfig();
    config.virtualTime = false;
    config.hostStartDir = dir_.path();
    Reset(config);
    SvgaMode640x480();
  }
  // Detaches also when a failed assertion has ended the test early.
  void TearDown() override { host::Attach(nullptr); }
  static std::string WithClearCodes(const GifParts& picture, size_t bytes) {
    // The clear codes go in front of the picture's own codes, so the pixels are unchanged and
    // merely come late.
    return testing_support::WithCodes(picture, testing_support::ClearCodes(bytes) + testing_support::LzwCodes(picture));
  }
  using Clock = std::chrono::steady_clock;
};

TEST_F(ClearCodesTest, AKeyComesInWhileTheyAreDecodedAndWaitsForThePicturesEnd) {
  // Values run from 1 to 63 + 47 + 1 = 111, never 0, so a stored pixel always differs from the
  // empty screen.
  GifPicture picture{.width = 64, .height = 48, .pixel = [](int x, int y) { return uint8_t(x + y + 1); }};
  Write("CLEAR.GIF", WithClearCodes(EncodeGif(picture), 256 << 10));
  const bios::Key space = *bios::KeyByName("Space");
  // Starts as true, so the test also fails if the display is never served and the action never
  // runs.
  bool rowStoredBeforeKey = true;
  ActingDisplay display([] { return true; }, [&] {
    rowStoredBeforeKey = testing_support::GetPixel(0, 0) != 0;
    bios::PushKey(space);
  });
  host::Attach(&display);
  EXPECT_EQ(SvgaGifDraw(1, 0, 0, "CLEAR.GIF"), 1);
  EXPECT_FALSE(rowStoredBeforeKey);
  EXPECT_EQ(testing_support::GetPixel(63, 47), 63 + 47 + 1);
  // The key is still waiting: the drawing neither took it nor stopped for it.
  EXPECT_EQ(bios::PeekKey(), space);
}

TEST_F(ClearCodesTest, AnEndRequestWhileTheyAreDecodedEndsTheDrawingAtOnce) {
  // The remainder plus one runs from 1 to 255, so a 0 at the corner at the end proves that no row
  // was stored.
  GifPicture picture{.width = 640, .height = 480, .pixel = [](int x, int) { return uint8_t(x % 255 + 1); }};
  Write("CLEAR.GIF", WithClearCodes(EncodeGif(picture), 4 << 20));
  // Well into the clear codes, which take about a second to decode.
  Clock::time_point begun = Clock::now(), requested;
  // The delay puts the request in the middle of the decoding; one made at the first serving could
  // be noticed before the decoding had begun.
  ActingDisplay display([&] { return Clock::now() - begun > std::chrono::milliseconds(50); }, [&] {
    requested = Clock::now();
    host::RequestEnd();
  });
  host::Attach(&display);
  EXPECT_THROW(SvgaGifDraw(1, 0, 0, "CLEAR.GIF"), pc::ProgramEnd);
  // Still at its default if the action never ran; the time limit below would then measure nothing.
  ASSERT_NE(requested, Clock::time_point());
  // Far below the time the whole stream takes, so waiting for the first row before looking at the
  // request would fail.
  EXPECT_LT(Clock::now() - requested, std::chrono::milliseconds(100));
  EXPECT_EQ(testing_support::GetPixel(0, 0), 0) << "ended only once the picture's rows came";
}

// The corpus holds GIF87a and GIF89a files, interlaced ones, ones with extension blocks and
// broken ones. Each gets its code; whatever draws matches giflib's decode.
TEST_F(SvgaGifTest, RealWorldFilesGetTheirCodesAndDrawAsGiflibDecodesThem) {
  const char* corpus = std::getenv("BRISEN_CORPUS");
  std::filesystem::path folder = corpus ? std::filesystem::path(corpus) / "gif" : std::filesystem::path();
  if (!corpus || !std::filesystem::is_directory(folder)) GTEST_SKIP() << "no corpus";
  // Keyed by host names, since a DOS name may be a shortened one. The codes are those of the
  // drawing; files not listed are held just to the general rules in the loop.
  const std::map<std::string, int16_t> known = {
      {"porsche.gif", 1},          {"solid2.gif", 1},   {"treescap.gif", 1},
      {"treescap-interlaced.gif", -2}, {"wedge.gif", 1}, {"cover.gif", 1},
      {"porsche-240x160.gif", -4},  // an extension block inside a GIF87a file
      {"pygif-gif87a.gif", 1},     {"libgd-gif87a.gif", 1}, {"bad_magic.gif", -1},
      {"fire.gif", -1},            {"welcome2.gif", -1}, {"truncated_lzw.gif", -1},
  };
  pc::Config config = testing_support::VirtualConfig();
  config.hostStartDir = folder.string();
  Reset(config);
  std::vector<std::string> dosNames;
  dos::FindData found;
  dos::SetDta(&found);
  // The names are copied out first, because each further find overwrites the one record they
  // arrive in.
  for (uint16_t error = dos::FindFirst("*.*", 0x27); error == 0; error = dos::FindNext()) dosNames.push_back(found.name);
  int drawn = 0;
  for (const std::string& dosName : dosNames) {
    std::string hostPath = testing_support::HostPath(dosName);
    std::string name = std::filesystem::path(hostPath).filename().string();
    // Set again for each file, so that the picture before is gone: the comparison expects 0 all
    // around the new one.
    SvgaMode1024x768();
    int16_t w, h, colours;
    PaletteBuffer palette{};
    int16_t info = SvgaGifInfo(dosName, w, h, colours, palette);
    int16_t draw = SvgaGifDraw(1, 0, 0, dosName);
    if (auto it = known.find(name); it != known.end()) {
      EXPECT_EQ(draw, it->second) << name;
    }
    // A fault in the headers must give the same code from both calls. The reverse does not hold,
    // as info can be 1 and the drawing still fail in the data.
    if (info != 1) {
      EXPECT_EQ(draw, info) << name;
    }
    if (draw != 1) continue;
    DecodedGif decoded;
    ASSERT_TRUE(testing_support::DecodeWithGiflib(hostPath, decoded)) << name;
    EXPECT_EQ(w, decoded.width) << name;
    // Three bytes for each colour reported; the buffer behind them is not part of the file's
    // table.
    EXPECT_EQ(std::vector<uint8_t>(palette.begin(), palette.begin() + 3 * colours), decoded.palette) << name;
    ExpectPictureAt(decoded, 0, 0, decoded.height);
    ++drawn;
  }
  // If every drawing were refused, the loop would compare no picture at all.
  EXPECT_GT(drawn, 0);
}

}  // namespace
