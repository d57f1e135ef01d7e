// Real-world art and random bytes through each of the three renderers: no crash, no hang, no
// write outside video memory, and the renderer's cursor still in its range afterwards.
#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bios/data_area.h"
#include "platform/bios/video.h"
#include "platform/machine/io.h"
#include "platform/machine/memory.h"
#include "platform/time/clock.h"
#include "platform/vga/crtc.h"
#include "tests/viewer/core/core_fixture.h"
#include "tests/support/video_calls.h"
#include "viewer/core/direct_video.h"
#include "viewer/core/hires_renderer.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/scrollback_store.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"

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

// RenderString takes the common bytes of the text state in a loop of its own (runs of text in
// wide stores, CR, bursts of line feeds scrolled at once, the window's rows turned in place by
// line feeds at its bottom, whole escape sequences and Avatar codes, the cursor's hardware side
// paid at the end), and the rest of a sequence or an Avatar
// code's operands in one go. Byte by byte, or in pieces that split runs, sequences and codes,
// every piece of art must leave the same machine: text memory, the BIOS data area, the CRTC
// (its index too), the screen state, the interpreter's state and the time; and a watcher on the
// line-overflow scroll must see the same rows.
using StringAndByteRendering = CoreTest;

std::string watchedRows;
void WatchTopRow() {
  const ScreenState& s = screenState;
  const uint8_t* row = mem::Ram(0xB8000 + uint32_t(s.pageOffset + (s.winTop - 1) * s.rowBytes));
  watchedRows.append(reinterpret_cast<const char*>(row), size_t(s.rowBytes));
}

// Feeds the bytes whole (pieceLimit 0) or in random pieces of up to pieceLimit bytes (1: byte by
// byte): a piece of one byte through `byte`, a longer one through `string`.
template <typename String, typename Byte>
void FeedInPieces(const std::string& bytes, int pieceLimit, String string, Byte byte) {
  if (pieceLimit == 0) return string(std::string_view(bytes));
  std::mt19937 random(11);
  for (size_t at = 0; at < bytes.size();) {
    size_t piece = std::min<size_t>(bytes.size() - at, 1 + random() % size_t(pieceLimit));
    if (piece == 1) {
      byte(uint8_t(bytes[at]));
    } else {
      string(std::string_view(bytes).substr(at, piece));
    }
    at += piece;
  }
}

void AddState(std::string& state, const void* data, size_t size) { state.append(static_cast<const char*>(data), size); }

std::string InterpreterStateText() {
  std::string state;
  const InterpreterState& i = interp;
  AddState(state, &i.csi, sizeof i.csi);
  for (int16_t field : {i.parseState, i.musicState, i.avtState, i.avtCommand, i.insertMode})
    AddState(state, &field, sizeof field);
  return state + i.avtOperands + '|' + i.avtPattern + '|';
}

std::string MachineAfterRendering(const std::string& bytes, int pieceLimit) {
  std::string state;
  watchedRows.clear();
  RenderString("\f");
  FeedInPieces(bytes, pieceLimit, RenderString, RenderByte);
  AddState(state, mem::Ram(0xB8000), 0x8000);
  AddState(state, mem::Ram(0x400), 0x100);
  for (int index = 0; index < 64; ++index) state += char(vga::crtc::Register(index));
  state += char(io::In(0x3D4));
  AddState(state, &screenState, sizeof screenState);
  state += InterpreterStateText() + ReportCursor();
  state += '|' + std::to_string(timing::Now()) + '|' + watchedRows;
  return state;
}

std::string Soup(const std::string& alphabet, size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string soup(size, '\0');
  for (char& b : soup) b = alphabet[random() % alphabet.size()];
  return soup;
}

// Inputs for each of the common bytes' paths beside the corpus: sequences and line ends; Avatar
// codes; long runs of text among printable bytes below 32; line feeds in bursts at the bottom,
// longer than the window and than a scroll's largest count, in changing attributes.
std::vector<std::string> AgreementInputs() {
  std::vector<std::string> inputs{
      Soup("\x1b\x1b[[;;0123456789mmHCAuMF\r\n\x16\x09\x19\x03\x0exy", 1 << 14, 7),
      Soup("\x16\x16\x16\x19\x19\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x19"
           "\x1b[m\r\nABCDEFGH\xdb\xff",
           1 << 14, 8),
      Soup("ABCDEFGHIJKLMNOP\x01\x1f\x7f\xdb\r\n\x1b[1;3", 1 << 14, 9),
  };
  std::string bursts = "\x1b[24H";
  for (int feeds : {1, 2, 3, 23, 24, 25, 30, 255, 256, 300}) {
    bursts += "\x1b[" + std::to_string(40 + feeds % 8) + "mline " + std::to_string(feeds);
    for (int i = 0; i < feeds; ++i) bursts += i % 3 ? "\r\n" : "\n";
  }
  inputs.push_back(bursts);
  // Codes that end the input, for the operands each leaves behind.
  for (const char* last :
       {"\x16\x01\x1f\x16\x03", "\x16\x08\x05\x09\x19" "A\x05", "\x16\x0d\x4e#\x02\x03\x16\x09", "\x19"})
    inputs.push_back(last);
  for (const std::string& path : CorpusFiles())
    if (path.find("/ans/") != std::string::npos || path.find("/avt/") != std::string::npos)
      inputs.push_back(ReadFile(path));
  return inputs;
}

// The screens the interpreter draws into: the view's window, with and without the hardware
// cursor tracked, under an output delay, with a watcher on the scroll; a window narrower than
// the screen, whose runs end short of its right edge; a window on a page that the BIOS does not
// scroll; a page whose last rows lie past text memory, where neither the interpreter nor the
// BIOS scroll writes.
struct TargetScreen {
  const char* name;
  void (*prepare)();
};
const TargetScreen kTargetScreens[] = {
    {"view", [] {}},
    {"tracked", [] { SetCursorTracking(1); }},
    {"delay",
     [] {
       settings.delayLevel = 2;
       delayActive = 1;
     }},
    {"watched", [] { topRowLeaving = WatchTopRow; }},
    {"narrow", [] { SetWindow(-1, 11, 5, 70, 15); }},
    // Whole rows of page 1 while the BIOS shows (and scrolls) page 0.
    {"page not shown", [] { SetWindow(1, 1, 1, 80, 25); }},
    {"page past the memory's end",
     [] {
       // 50 lines on pages of 25 lines' size: the last page's lower half lies past the end.
       bios::Load8x8Font();
       mem::PokeWord(bda::kSegment, bda::kPageSize, 0x1000);
       testing_support::SetActivePage(7);
       SetWindow(-1, -1, 0, 0, 0);
     }},
};

TEST_F(StringAndByteRendering, Agree) {
  std::vector<std::string> inputs = AgreementInputs();
  for (const TargetScreen& setup : kTargetScreens) {
    SCOPED_TRACE(setup.name);
    auto machineAfter = [&](const std::string& bytes, int pieceLimit) {
      Fresh();
      setup.prepare();
      std::string machine = MachineAfterRendering(bytes, pieceLimit);
      topRowLeaving = nullptr;
      return machine;
    };
    for (const std::string& bytes : inputs) {
      SCOPED_TRACE(bytes.substr(0, 40));
      std::string byteByByte = machineAfter(bytes, 1);
      EXPECT_EQ(machineAfter(bytes, 0), byteByByte);
      EXPECT_EQ(machineAfter(bytes, 9), byteByByte);
    }
  }
}

// The scroll-back renderer's string path against its bytes, each full screen scrolled up by one
// as the scroll-back viewing goes on after it.
TEST_F(StringAndByteRendering, AgreeInTheScrollBackArea) {
  auto onFull = [] { VidScrollUp(1, 1, 24, 80, 1); };
  auto string = [&](std::string_view text) {
    while (!text.empty()) {
      text.remove_prefix(RenderStringScrollBack(text));
      if (ScrollBackScreenFull()) onFull();
    }
  };
  auto byte = [&](uint8_t b) {
    if (RenderByteScrollBack(b)) onFull();
  };
  auto machineAfter = [&](const std::string& bytes, int pieceLimit) {
    Fresh();
    SetWindow(0, 1, 1, 80, 24);
    ClearWindow();
    sbCol = sbRow = 1;
    FeedInPieces(bytes, pieceLimit, string, byte);
    std::string state;
    AddState(state, mem::Ram(0xB8000), 0x8000);
    AddState(state, &screenState, sizeof screenState);
    for (int16_t field : {sbCol, sbRow}) AddState(state, &field, sizeof field);
    return state + InterpreterStateText();
  };
  for (const std::string& bytes : AgreementInputs()) {
    SCOPED_TRACE(bytes.substr(0, 40));
    std::string byteByByte = machineAfter(bytes, 1);
    EXPECT_EQ(machineAfter(bytes, 0), byteByByte);
    EXPECT_EQ(machineAfter(bytes, 9), byteByByte);
  }
}

std::string RendererName(const testing::TestParamInfo<Renderer>& info) {
  constexpr const char* kNames[] = {"Screen", "ScrollBack", "Hires"};
  return kNames[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EachRenderer, Robustness,
                         testing::Values(Renderer::kScreen, Renderer::kScrollBack, Renderer::kHires), RendererName);

}  // namespace
}  // namespace core_test
