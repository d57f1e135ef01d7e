/*
 * Feeds small files and bytes in memory through runtime::InputFile and compares what comes out as
 * lines, parts of lines, blocks and single bytes. The fixture's temporary directory is the
 * machine's start directory, so a test writes a host file there and opens it by its DOS name. The
 * table of line cases runs twice: once through a file, then through memory and a file again with
 * rewinds between. The other tests aim at places where state must survive or be dropped: buffer
 * edges, part bounds, the 1Ah marker and a second Open on the same object.
 */
#include "platform/runtime/text_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "tests/support/line_reading.h"
#include "tests/support/machine_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class InputFileTest : public testing_support::MachineTest {
 protected:
  // Replaces the base set-up, because the start directory has to be in the config when Reset runs.
  void SetUp() override {
    pc::Config config = testing_support::VirtualConfig();
    config.hostStartDir = dir_.path();
    Reset(config);
  }

  // The file is written in lower case and opened in upper case, so the name has to be found the
  // DOS way, whatever the host's rule on case.
  Lines ReadLines(const std::string& content) {
    dir_.Write("art.ans", content);
    runtime::InputFile file;
    EXPECT_TRUE(file.Open("ART.ANS"));
    return LinesOf(file);
  }

  // Reads on from the current position. The cap of 100 turns a reader that never reaches its end
  // into a failed comparison instead of a hang.
  static Lines LinesOf(runtime::InputFile& file) {
    Lines lines;
    while (!file.Eof() && lines.size() < 100) lines.push_back(testing_support::ReadLine(file));
    return lines;
  }

  testing_support::TempDir dir_;
};

struct LineCase {
  const char* name;
  std::string content;
  Lines lines;
};

// GoogleTest finds this by argument type; without it a failing case would be shown as the raw
// bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineRulesTest : public InputFileTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineRulesTest, SplitsLinesByTheViewersRules) { EXPECT_EQ(ReadLines(GetParam().content), GetParam().lines); }

// Bytes in memory read as the file of them, and either reads again from its start, also after a
// look at its first bytes.
TEST_P(LineRulesTest, MemoryReadsAsTheFileAndBothRewind) {
  const std::string& content = GetParam().content;
  runtime::InputFile memory;
  memory.OpenMemory(std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()));
  EXPECT_EQ(LinesOf(memory), GetParam().lines);
  ASSERT_TRUE(memory.Rewind());
  EXPECT_EQ(LinesOf(memory), GetParam().lines);

  dir_.Write("art.ans", content);
  runtime::InputFile file;
  ASSERT_TRUE(file.Open("ART.ANS"));
  char head[3] = {}, peeked[3] = {};
  // Peek must not move the position, which the ReadBinary after it proves by getting the same
  // bytes. For content shorter than three bytes both arrays keep their zero tails, so they still
  // compare equal.
  EXPECT_EQ(file.Peek(peeked, sizeof peeked), std::min(content.size(), sizeof peeked));
  EXPECT_EQ(file.ReadBinary(head, sizeof head), std::min(content.size(), sizeof head));
  EXPECT_EQ(std::string(head, sizeof head), std::string(peeked, sizeof peeked));
  ASSERT_TRUE(file.Rewind());
  EXPECT_EQ(LinesOf(file), GetParam().lines);
  ASSERT_TRUE(file.Rewind());
  // This time nothing is read between the two rewinds, so bytes held back for the peek must not
  // come out twice or go missing.
  file.Peek(peeked, sizeof peeked);
  ASSERT_TRUE(file.Rewind());
  EXPECT_EQ(LinesOf(file), GetParam().lines);
}

using namespace std::string_literals;

// A CR ends a line unless it directly follows an LF, and an LF right after such a CR belongs to
// it. So "a\n\r\rb" keeps its first CR, ends at the second and gives "a\n\r" and "b". NULs do not
// break a CR LF pair: in "\r\0\nc" the LF is still swallowed. The s suffix keeps NULs inside the
// literals, and "\x1A" stands apart from "abc" because those letters would be read as more hex
// digits.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineRulesTest,
    ::testing::Values(
        LineCase{"Cr", "a\rb\r", {"a", "b"}},
        LineCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        LineCase{"NoEndAtEof", "a\r\nb", {"a", "b"}},
        LineCase{"BareLfStaysInTheLine", "a\nb\n", {"a\nb\n"}},
        LineCase{"LfCrStaysInTheLine", "a\n\rb\r", {"a\n\rb"}},
        LineCase{"CrAfterLfCrEndsTheLine", "a\n\r\rb", {"a\n\r", "b"}},
        LineCase{"LfCrLf", "a\n\r\nb\r\n", {"a\n\r\nb"}},
        LineCase{"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
        LineCase{"NulDropped", "a\0b\0\r\0\nc"s, {"ab", "c"}},
        LineCase{"OnlyNuls", "\0\0"s, {""}},
        LineCase{"EndOfTextEndsTheFile", "x\x1Ay\rz", {"x"}},
        LineCase{"EndOfTextAfterCr", "a\r\x1A\nb", {"a"}},
        LineCase{"EndOfTextFirst", "\x1A" "abc", {}},
        LineCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFileTest, CrLfSplitAcrossTheReadBufferIsOneLineEnd) {
  // With 16383 letters the CR is byte 16384 and the LF the first one after it, so the pair
  // straddles a 16 KB boundary. The second check puts LF and CR there, where the CR must still be
  // known to follow an LF.
  std::string first(16383, 'a');
  EXPECT_EQ(ReadLines(first + "\r\nb\r\n"), (Lines{first, "b"}));
  EXPECT_EQ(ReadLines(first + "\n\rb\r"), (Lines{first + "\n\rb"}));
}

TEST_F(InputFileTest, LongLineStreamsInBoundedParts) {
  std::string longLine;
  for (int i = 0; i < 100'000; ++i) longLine += char('A' + i % 26);
  dir_.Write("long.ans", longLine + "\r\n" + std::string(10, 'x') + "\r\nend");
  runtime::InputFile file;
  ASSERT_TRUE(file.Open("long.ans"));
  std::string joined, part;
  int parts = 0;
  bool ended = false;
  while (!ended) {
    // The result is true once the part reaches the line's end, false while more of the line is to
    // come.
    ended = file.ReadLinePart(part, 4096);
    EXPECT_LE(part.size(), 4096u);
    joined += part;
    ++parts;
  }
  EXPECT_EQ(joined, longLine);
  // 100000 bytes are 24 parts of 4096, together 98304, and a last one of 1696.
  EXPECT_EQ(parts, 25);
  EXPECT_TRUE(file.ReadLinePart(part, 10));  // a line of exactly the part size ends in that part
  EXPECT_EQ(part, std::string(10, 'x'));
  EXPECT_EQ(testing_support::ReadLine(file), "end");
  EXPECT_TRUE(file.Eof());
}

// NULs are dropped but counted: a run of them hands out empty parts instead of being read whole
// inside one call, and the line still comes out as its other bytes.
TEST_F(InputFileTest, NulsCountTowardsAPartsBound) {
  // The first part is the "a" and 4095 NULs, the second 4096 NULs and so empty. The three NULs
  // between CR and LF check that the pair still counts as one line end, or "next" would begin with
  // an LF.
  dir_.Write("nuls.ans", "a" + std::string(100'000, '\0') + "b\r" + std::string(3, '\0') + "\nnext\r\n");
  runtime::InputFile file;
  ASSERT_TRUE(file.Open("nuls.ans"));
  std::string part;
  EXPECT_FALSE(file.ReadLinePart(part, 4096));
  EXPECT_EQ(part, "a");
  EXPECT_FALSE(file.ReadLinePart(part, 4096));
  EXPECT_EQ(part, "");
  EXPECT_EQ(testing_support::ReadLine(file), "b");
  EXPECT_EQ(testing_support::ReadLine(file), "next");
}

TEST_F(InputFileTest, BytesStopAtEndOfTextButBinaryReadsDoNot) {
  dir_.Write("mixed.bin", "ab\x1A" "cd");
  runtime::InputFile text;
  ASSERT_TRUE(text.Open("MIXED.BIN"));
  EXPECT_EQ(text.ReadByte(), 'a');
  EXPECT_EQ(text.ReadByte(), 'b');
  // The end is seen with the 1Ah still ahead, before any read has tried to take it.
  EXPECT_TRUE(text.Eof());
  EXPECT_EQ(text.ReadByte(), -1);
  EXPECT_EQ(testing_support::ReadLine(text), "");

  std::string font(4096, '\0');
  // The values wrap at 256: i = 150 gives 1050, which is 4 * 256 + 26, or 1Ah.
  for (size_t i = 0; i < font.size(); ++i) font[i] = char(i * 7);  // holds 1Ah bytes
  dir_.Write("brv-fnt1.bin", font);
  runtime::InputFile binary;
  ASSERT_TRUE(binary.Open("C:\\" + dos::CurrentDirectory() + "\\brv-fnt1.bin"));
  std::string read(5000, '\xFF');
  // Asking for more than is left gives a short count, not a failure; at the end of the file the
  // count is 0.
  EXPECT_EQ(binary.ReadBinary(read.data(), read.size()), 4096u);
  EXPECT_EQ(read.substr(0, 4096), font);
  EXPECT_EQ(binary.ReadBinary(read.data(), 10), 0u);
}

TEST_F(InputFileTest, TextBlocksStopAtEndOfTextBeyondTheBuffer) {
  // The marker lies past the file's first buffer load, and past the first block asked for.
  std::string content(40000, 'x');
  content += "\x1A" "behind";
  dir_.Write("long.ans", content);
  runtime::InputFile file;
  ASSERT_TRUE(file.Open("LONG.ANS"));
  std::string read, block(30000, '\0');
  // One block cannot hold the 40000 bytes, so the loop needs at least two reads. Only the first
  // `got` bytes of the block are fresh; the rest may be left from the read before.
  for (size_t got; (got = file.ReadText(block.data(), block.size())) > 0;) read += block.substr(0, got);
  EXPECT_EQ(read, std::string(40000, 'x'));
  EXPECT_TRUE(file.Eof());
}

TEST_F(InputFileTest, OpenFailsForWhatIsNoFile) {
  dir_.MakeDir("sub");
  // Opening a pipe for reading normally waits for a writer, so an Open that tried it would hang
  // here instead of returning false.
  ASSERT_EQ(mkfifo((dir_.path() + "/pipe.ans").c_str(), 0644), 0);
  runtime::InputFile file;
  // One object takes all the failures in turn: after each it has to act as a closed file already
  // at its end.
  for (const char* path : {"missing.ans", "SUB", "PIPE.ANS", ""}) {
    EXPECT_FALSE(file.Open(path)) << path;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.Eof());
    EXPECT_EQ(file.ReadByte(), -1);
  }
}

TEST_F(InputFileTest, ReopeningStartsAfresh) {
  dir_.Write("a.ans", "first\nmore");
  dir_.Write("b.ans", "\rsecond");
  runtime::InputFile file;
  ASSERT_TRUE(file.Open("A.ANS"));
  std::string part;
  // The six bytes are "first" and the LF. A reader that still remembered that LF would keep the CR
  // at the start of B.ANS inside the line instead of ending the line there.
  EXPECT_FALSE(file.ReadLinePart(part, 6));  // stops right after the bare LF
  ASSERT_TRUE(file.Open("B.ANS"));
  EXPECT_EQ(testing_support::ReadLine(file), "");  // the CR ends a line: nothing carried over from the last file
  EXPECT_EQ(testing_support::ReadLine(file), "second");
}

}  // namespace
