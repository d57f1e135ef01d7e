// Real-world art and random bytes through each of the three renderers: no crash, no hang, no
// write outside video memory, and the renderer's cursor still in its range afterwards.
#include <random>
#include <string>

#include "platform/bios/video.h"
#include "platform/machine/memory.h"
#include "tests/viewer/core/core_fixture.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/hires_renderer.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/scrollback_store.h"

namespace core_test {
namespace {

enum class Renderer { kScreen, kScrollBack, kHires };

void Screen(const std::string& bytes) {
  SetWindow(-1, 1, 1, 80, 24);
  RenderString("\f");
  RenderString(bytes);
  EXPECT_GE(screenState.cursorCol, 1);
  EXPECT_LE(screenState.cursorCol, 80);
  EXPECT_GE(screenState.cursorRow, 1);
  EXPECT_LE(screenState.cursorRow, 25);
}

// As the scroll-back viewing does: a full screen scrolls up one line before feeding goes on.
void ScrollBack(const std::string& bytes) {
  SetWindow(0, 1, 1, 80, 24);
  ClearWindow();
  sbCol = sbRow = 1;
  for (char c : bytes)
    if (RenderByteScrollBack(uint8_t(c))) VidScrollUp(1, 1, 24, 80, 1);
  EXPECT_GE(sbCol, 1);
  EXPECT_LE(sbCol, 80);
  EXPECT_GE(sbRow, 1);
  EXPECT_LE(sbRow, 24);
}

void Hires(const std::string& bytes) {
  bios::SetVideoMode(0x12);
  RenderByteHires(12);
  for (char c : bytes) RenderByteHires(uint8_t(c));
  bios::SetVideoMode(3);
  EXPECT_GE(hires.hiresCol, 1);
  EXPECT_LE(hires.hiresCol, 80);
  EXPECT_GE(hires.hiresRow, 1);
  EXPECT_LE(hires.hiresRow, 640);
}

class Robustness : public CoreTest, public testing::WithParamInterface<Renderer> {
 protected:
  // The interpreter state carries over from one input to the next, as from file to file.
  void Run(const std::string& bytes) {
    std::string outside = MemoryOutsideVideo();
    switch (GetParam()) {
      case Renderer::kScreen:
        Screen(bytes);
        break;
      case Renderer::kScrollBack:
        ScrollBack(bytes);
        break;
      case Renderer::kHires:
        Hires(bytes);
        break;
    }
    InitVideo();
    EXPECT_EQ(MemoryOutsideVideo(), outside);
  }
};

TEST_P(Robustness, EveryCorpusFile) {
  std::vector<std::string> files = CorpusFiles();
  if (files.empty()) GTEST_SKIP() << "no corpus";
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    Run(ReadFile(path));
  }
}

TEST_P(Robustness, RandomBytes) {
  std::mt19937 random(1994);
  std::string bytes(1 << 20, '\0');
  for (int round = 0; round < 2; ++round) {
    for (char& b : bytes) b = char(random());
    Run(bytes);
  }
}

// Random bytes over the codes that matter, so that sequences, operands and repeats meet.
TEST_P(Robustness, RandomControlSoup) {
  const std::string alphabet =
      "\x1b[;0123456789HfABCDsuJKmnMF\x16\x19\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a"
      "\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x18\x1a\xdb\xff x";
  std::mt19937 random(2024);
  std::string bytes(1 << 19, '\0');
  for (char& b : bytes) b = alphabet[random() % alphabet.size()];
  Run(bytes);
}

// RenderString stores runs of text in one go; byte by byte, every piece of art must come out the
// same.
using StringAndByteRendering = CoreTest;

TEST_F(StringAndByteRendering, Agree) {
  const std::string alphabet = "\x1b[;1m\r\n\x16\x09\x19\x03xy";
  std::mt19937 random(7);
  std::string soup(1 << 14, '\0');
  for (char& b : soup) b = alphabet[random() % alphabet.size()];
  auto screenAfter = [this](const std::string& bytes, bool byString) {
    Fresh();
    RenderString("\f");
    if (byString)
      RenderString(bytes);
    else
      for (char c : bytes) RenderByte(uint8_t(c));
    return std::string(reinterpret_cast<const char*>(mem::Ram(0xB8000)), 4000) + ReportCursor();
  };
  for (const std::string& path : CorpusFiles()) {
    if (path.find("/ans/") == std::string::npos && path.find("/avt/") == std::string::npos) continue;
    std::string bytes = ReadFile(path);
    EXPECT_EQ(screenAfter(bytes, true), screenAfter(bytes, false)) << path;
  }
  EXPECT_EQ(screenAfter(soup, true), screenAfter(soup, false));
}

std::string RendererName(const testing::TestParamInfo<Renderer>& info) {
  constexpr const char* kNames[] = {"Screen", "ScrollBack", "Hires"};
  return kNames[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EachRenderer, Robustness,
                         testing::Values(Renderer::kScreen, Renderer::kScrollBack, Renderer::kHires), RendererName);

}  // namespace
}  // namespace core_test
