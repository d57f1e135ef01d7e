#include "platform/display/tty/detail/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tty {
namespace {

// Events as short words, so that a table row reads as what the user did.
std::string Show(const std::vector<InputEvent>& events) {
  std::string s;
  char buf[32];
  for (const InputEvent& e : events) {
    switch (e.kind) {
      case InputEvent::Key:
        std::snprintf(buf, sizeof buf, "%02X/%02X ", e.key.scan, e.key.ascii);
        break;
      case InputEvent::PointerMove:
        std::snprintf(buf, sizeof buf, "move %d,%d ", e.column, e.row);
        break;
      case InputEvent::Button:
        std::snprintf(buf, sizeof buf, "%s %s ", e.button ? "right" : "left", e.down ? "down" : "up");
        break;
      case InputEvent::Redraw:
        std::snprintf(buf, sizeof buf, "redraw ");
        break;
      case InputEvent::SixelGraphics:
        std::snprintf(buf, sizeof buf, "sixel ");
        break;
      case InputEvent::Wheel:
        std::snprintf(buf, sizeof buf, "wheel %+d ", e.notches);
        break;
    }
    s += buf;
  }
  return s;
}

struct Case {
  const char* bytes;
  const char* events;
};

class KeyDecoderTest : public ::testing::TestWithParam<Case> {};

// Every sequence fed in one go, then the Esc timeout.
TEST_P(KeyDecoderTest, GivesThePcKeystrokes) {
  KeyDecoder decoder;
  std::vector<InputEvent> events;
  decoder.Feed(GetParam().bytes, events);
  decoder.Flush(events);
  EXPECT_EQ(Show(events), GetParam().events) << "bytes: " << testing::PrintToString(std::string(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyDecoderTest,
    testing::Values(
        // Typed characters and control bytes.
        Case{"a", "1E/61 "}, Case{"A", "1E/41 "}, Case{"!", "02/21 "}, Case{" ", "39/20 "},
        Case{"\r", "1C/0D "}, Case{"\t", "0F/09 "}, Case{"\x7f", "0E/08 "}, Case{"\x08", "0E/08 "},
        Case{"\x01", "1E/01 "}, Case{"\x1a", "2C/1A "}, Case{"\x13", "1F/13 "}, Case{"\x1c", "2B/1C "},
        Case{"\x1f", "0C/1F "}, Case{"\x0c", "redraw "},
        // UTF-8 as the code page 437 byte; what the code page lacks, and broken bytes, type nothing.
        Case{"\xc3\xa9", "00/82 "}, Case{"\xe2\x96\x88", "00/DB "}, Case{"\xe2\x82\xac", ""},
        Case{"\xff" "a", "1E/61 "}, Case{"\xc3" "a", "1E/61 "},
        // Esc alone, Esc before a character (Alt), Esc twice.
        Case{"\x1b", "01/1B "}, Case{"\x1bx", "2D/00 "}, Case{"\x1b\r", "1C/00 "}, Case{"\x1b\x1b", "01/1B 01/1B "},
        Case{"\x1b[", "1A/00 "}, Case{"\x1bO", "18/00 "},
        // Cursor keys, normal and application mode, with xterm's modifiers.
        Case{"\x1b[A", "48/00 "}, Case{"\x1bOB", "50/00 "}, Case{"\x1b[C", "4D/00 "}, Case{"\x1b[D", "4B/00 "},
        Case{"\x1b[1;2A", "48/00 "}, Case{"\x1b[1;5A", "8D/00 "}, Case{"\x1b[1;3D", ""}, Case{"\x1b[1;5C", "74/00 "},
        Case{"\x1b[H", "47/00 "}, Case{"\x1b[F", "4F/00 "}, Case{"\x1bOH", "47/00 "}, Case{"\x1b[1;5F", "75/00 "},
        // The editing keys in their VT220 and rxvt forms.
        Case{"\x1b[1~", "47/00 "}, Case{"\x1b[7~", "47/00 "}, Case{"\x1b[4~", "4F/00 "}, Case{"\x1b[8~", "4F/00 "},
        Case{"\x1b[2~", "52/00 "}, Case{"\x1b[3~", "53/00 "}, Case{"\x1b[5~", "49/00 "}, Case{"\x1b[6~", "51/00 "},
        Case{"\x1b[5;5~", "84/00 "}, Case{"\x1b[3;5~", "93/00 "},
        // F1..F12: SS3, CSI with modifiers, the VT220 numbers and the Linux console's.
        Case{"\x1bOP", "3B/00 "}, Case{"\x1bOS", "3E/00 "}, Case{"\x1b[1;2P", "54/00 "}, Case{"\x1bO5Q", "5F/00 "},
        Case{"\x1b[11~", "3B/00 "}, Case{"\x1b[15~", "3F/00 "}, Case{"\x1b[17~", "40/00 "},
        Case{"\x1b[21~", "44/00 "}, Case{"\x1b[23~", "85/00 "}, Case{"\x1b[24~", "86/00 "},
        Case{"\x1b[15;2~", "58/00 "}, Case{"\x1b[17;3~", "6D/00 "}, Case{"\x1b[24;5~", "8A/00 "},
        Case{"\x1b[[A", "3B/00 "}, Case{"\x1b[[E", "3F/00 "},
        Case{"\x1b[Z", "0F/00 "},
        // The SGR mouse: moves, the two buttons, the middle button only moving.
        Case{"\x1b[<0;10;5M\x1b[<0;10;5m", "move 9,4 left down move 9,4 left up "},
        Case{"\x1b[<2;1;1M", "move 0,0 right down "}, Case{"\x1b[<35;80;25M", "move 79,24 "},
        Case{"\x1b[<32;3;4M", "move 2,3 "}, Case{"\x1b[<1;3;4M", "move 2,3 "},
        // The wheel: 64 a notch up, 65 down (with Shift, Alt or Ctrl too); moving with it, letting
        // go of it and the sideways wheel (66, 67) turn nothing.
        Case{"\x1b[<64;3;4M", "move 2,3 wheel +1 "}, Case{"\x1b[<65;3;4M", "move 2,3 wheel -1 "},
        Case{"\x1b[<68;3;4M", "move 2,3 wheel +1 "}, Case{"\x1b[<81;3;4M", "move 2,3 wheel -1 "},
        Case{"\x1b[<96;3;4M", "move 2,3 "}, Case{"\x1b[<64;3;4m", "move 2,3 "}, Case{"\x1b[<66;3;4M", "move 2,3 "},
        Case{"\x1b[<67;3;4M", "move 2,3 "}, Case{"\x1b[Ma$%", "move 3,4 wheel -1 "},
        Case{"\x1b[<0;0;5M", ""}, Case{"\x1b[<0;5M", ""},
        // The X10 form of terminals without SGR reports; its release does not say which button.
        Case{"\x1b[M *%\x1b[M#*%", "move 9,4 left down move 9,4 left up right up "},
        Case{"\x1b[M\"!!", "move 0,0 right down "},
        // The device attributes reply: sixels where it lists 4 after the terminal's class.
        Case{"\x1b[?62;4;22c", "sixel "}, Case{"\x1b[?64;1;4c", "sixel "}, Case{"\x1b[?4;6c", ""}, Case{"\x1b[?6c", ""},
        // Unknown and broken sequences vanish whole, and what follows them still counts.
        Case{"\x1b[99~a", "1E/61 "}, Case{"\x1b[?1;2cb", "30/62 "}, Case{"\x1b[200~", ""}, Case{"\x1b[I", ""},
        Case{"\x1b[1;5\x1b[A", "48/00 "}, Case{"\x1bOzq", "10/71 "}, Case{"\x1b[[Zq", "10/71 "},
        Case{"\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;", ""}));

// A sequence cut anywhere by the terminal's reads is still one key, and the Esc timeout does not
// break one that is complete.
TEST(KeyDecoderSplitTest, SequencesSplitAcrossReadsGiveOneKey) {
  for (std::string bytes : {"\x1b[1;5A", "\x1b[15;2~", "\x1b[<0;10;5M", "\x1b[M *%", "\xe2\x96\x88", "\x1bOP"}) {
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
      KeyDecoder decoder;
      std::vector<InputEvent> whole, split;
      decoder.Feed(bytes, whole);
      decoder.Feed(bytes.substr(0, cut), split);
      EXPECT_TRUE(decoder.Waiting());
      decoder.Feed(bytes.substr(cut), split);
      EXPECT_FALSE(decoder.Waiting());
      EXPECT_EQ(Show(split), Show(whole)) << testing::PrintToString(bytes) << " cut at " << cut;
    }
  }
}

TEST(KeyDecoderSplitTest, AnEscWhoseSequenceStaysOutIsTheEscKeyAndTheNextBytesStandAlone) {
  KeyDecoder decoder;
  std::vector<InputEvent> events;
  decoder.Feed("q\x1b", events);
  EXPECT_EQ(Show(events), "10/71 ");
  EXPECT_TRUE(decoder.Waiting());
  decoder.Flush(events);
  decoder.Feed("[A", events);
  EXPECT_EQ(Show(events), "10/71 01/1B 1A/5B 1E/41 ");
}

}  // namespace
}  // namespace tty
