// The Avatar codes followed beside a renderer that reads none: byte for byte where the screen
// interpreter finds them, line feed operands, escape sequences and ANSI music included.
#include <string>

#include "tests/viewer/core/core_fixture.h"
#include "viewer/core/avatar_code_tracker.h"
#include "viewer/core/interpreter.h"

namespace core_test {
namespace {

using namespace std::string_literals;
using AvatarCodeTracking = CoreTest;

TEST_F(AvatarCodeTracking, FindsTheCodesWhereTheInterpreterDoes) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"^V ^A 0A", "AB\x16\x01\x0a" "CD\n"},
      {"^V ^H 0A 0A", "\x16\x08\x0a\x0a\n"},
      {"^Y 0A 03", "\x19\x0a\x03\n"},
      {"^V ^J and ^V ^K", "\x16\x0a\x0a\x01\x0a\x18\x50\n\x16\x0b\x0a\x0a\x01\x18\x0a\n"},
      {"^V ^L and ^V ^M", "\x16\x0c\x0a\x0a\x0a\n\x16\x0d\x0a\x0a\x0a\x0a\n"},
      {"^V ^Y length, bytes and count", "\x16\x19\x0a" "abc\ndef\0gh\x0a\n"s},
      {"^V ^Y of length 0", "\x16\x19\x00\x0a\n"s},
      {"commands without operands", "\x16\x02\n\x16\x09\n\x16\x0e\n"},
      {"^V before no command", "\x16x\n\x16\x1b[1m\n\x16\x16\x01\n"},
      {"^V ending an escape sequence", "\x1b[1;3\x16\x01\n\n\x1b\x16\x01\n\n"},
      {"no code inside ANSI music", "\x1b[MF\x16\x01\n\x0e\n\x16\x01\n\n"},
      {"^Y after music cut short", "\x1b[Mx\x19\n\x02\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    StartAvatarCodeTracking();
    for (size_t i = 0; i < c.bytes.size(); ++i) {
      EXPECT_EQ(InsideTrackedAvatarCode(), InsideAvatarCode()) << "before byte " << i;
      RenderByte(uint8_t(c.bytes[i]));
      TrackAvatarCodes(uint8_t(c.bytes[i]));
    }
    EXPECT_EQ(InsideTrackedAvatarCode(), InsideAvatarCode()) << "at the end";
  }
}

// What one file leaves open does not reach the next.
TEST_F(AvatarCodeTracking, StartsEachFileAtRest) {
  StartAvatarCodeTracking();
  TrackAvatarCodes(0x16);
  TrackAvatarCodes(0x08);
  EXPECT_TRUE(InsideTrackedAvatarCode());
  StartAvatarCodeTracking();
  EXPECT_FALSE(InsideTrackedAvatarCode());
}

}  // namespace
}  // namespace core_test
