#include "platform/dos/detail/fcb_name.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase {
  const char* mask;
  const char* name;
  bool matches;
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.mask << " against " << c.name; }

class FcbMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FcbMaskTest, MatchesAsDosDoes) {
  const MaskCase& c = GetParam();
  EXPECT_EQ(dos::FcbMatches(dos::ToFcbName(c.mask), dos::ToFcbName(c.name)), c.matches)
      << c.mask << " against " << c.name;
}

INSTANTIATE_TEST_SUITE_P(Masks, FcbMaskTest, ::testing::Values(
    MaskCase{"*.*", "LOGO.ANS", true},
    MaskCase{"*.*", "README", true},
    MaskCase{"*.*", ".", true},
    MaskCase{"*.*", "..", true},
    MaskCase{"*.ANS", "LOGO.ANS", true},
    MaskCase{"*.ANS", "LOGO.AN", false},
    MaskCase{"*.ANS", "README", false},
    MaskCase{"*.A?S", "X.ANS", true},
    MaskCase{"*.A?S", "X.AVS", true},
    MaskCase{"*.A?S", "X.AVT", false},
    MaskCase{"*.A?S", "X.AS", false},      // "?" takes the padding, but the S must still be third
    MaskCase{"*.AN?", "X.AN", true},       // "?" matches the padding
    MaskCase{"*.", "README", true},
    MaskCase{"*.", "LOGO.ANS", false},
    MaskCase{"*.", "..", true},
    MaskCase{"*", "README", true},         // no dot: the extension must be empty
    MaskCase{"*", "LOGO.ANS", false},
    MaskCase{"*.gif", "PIC.GIF", true},    // a lower-case mask works as upper case
    MaskCase{"lo*.ans", "LOGO.ANS", true},
    MaskCase{"*GO.ANS", "X.ANS", true},    // "*" fills its field: what follows it is ignored
    MaskCase{"LOGO.ANSI", "LOGO.ANS", true},  // characters beyond a field are dropped
    MaskCase{"LONGFILENAME.TXT", "LONGFILE.TXT", true},
    MaskCase{"L?GO.*", "LOGO.ANS", true},
    MaskCase{"L?GO.*", "LGO.ANS", false},
    MaskCase{"*.*", "", true},
    MaskCase{"", "LOGO.ANS", false}));

}  // namespace
