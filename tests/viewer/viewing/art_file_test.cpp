// How the views read an art file: the line ends of files whose CRs were lost on the way, and
// Avatar codes whose operands are CR, LF or NUL bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/screen.h"
#include "tests/viewer/viewing/viewing_run.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"

namespace viewing_test {
namespace {

using namespace std::string_literals;

// What a mode shows once the file is drawn: text rows and attributes, or the picture.
std::string ShownAfterViewing(const ViewMode& mode, const std::string& content) {
  ViewingRun run;
  run.File("ART.ANS", content);
  run.Run("wait 5\nshot shown\nkey Enter\n", [&] { ViewIn(mode, "ART.ANS"); });
  if (mode.name == kModeVga) {
    PictureShot picture = run.Picture("shown");
    return std::string(picture.colours.begin(), picture.colours.end());
  }
  TextShot text = run.Text("shown");
  std::string shown;
  for (size_t r = 0; r < text.rows.size(); ++r) shown += text.rows[r] + std::string(text.attrs[r].begin(), text.attrs[r].end());
  return shown;
}

std::string WithoutCrs(std::string text) {
  std::erase(text, '\r');
  return text;
}

TEST(ArtFileLineEnds, AFileWithoutCrsShowsAsItsCrLfOriginalInEveryMode) {
  const std::string original =
      "\x1b[1;33mYellow\r\n\x1b[0;44m  blue from column 3\r\n\r\nX\r\n" + std::string(80, '=') + "\r\n" +
      "\x16\x01\x1e" "Avatar\x19*\x05" "\r\nAB\x16\x01\x0a" "CD\r\nlast line";
  for (const ViewMode& mode : kViewModes) {
    SCOPED_TRACE(mode.what);
    EXPECT_EQ(ShownAfterViewing(mode, WithoutCrs(original)), ShownAfterViewing(mode, original));
  }
}

// A CR LF that ends the file is where the conversion stopped: the file still shows as its CR LF
// original; a CR anywhere else keeps every bare LF a move down.
TEST(ArtFileLineEnds, AFinalCrLfLeavesAFileWithoutOtherCrsLfOnly) {
  const std::string original =
      "\x1b[1;33mYellow\r\n\x1b[0;44m  blue from column 3\r\n\r\nX\r\n" + std::string(80, '=') + "\r\nlast line\r\n";
  for (const ViewMode& mode : kViewModes) {
    SCOPED_TRACE(mode.what);
    std::string converted = WithoutCrs(original);
    converted.replace(converted.size() - 1, 1, "\r\n");
    EXPECT_EQ(ShownAfterViewing(mode, converted), ShownAfterViewing(mode, original));
    EXPECT_EQ(ShownAfterViewing(mode, converted + "\x1a" "SAUCE00"), ShownAfterViewing(mode, original));
  }
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::string> rows;
  } cases[] = {
      {"a final CR LF", "AB\nCD\nEF\r\n", {"AB", "CD", "EF"}},
      {"a CR LF before the end", "AB\nCD\r\nEF\n", {"AB", "  CD", "EF"}},
      {"a final CR without its LF", "AB\nCD\r", {"AB", "  CD", ""}},
      {"two final CR LFs", "AB\nCD\r\n\r\n", {"AB", "  CD", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewingRun run;
    run.File("ART.ANS", c.content);
    run.Run("wait 1\nshot end\nkey Enter\n", [&] { ViewIn(kViewModes[0], "ART.ANS"); });
    TextShot shot = run.Text("end");
    for (size_t row = 0; row < c.rows.size(); ++row)
      EXPECT_EQ(shot.Row(int(row + 1)).substr(0, 8), (c.rows[row] + std::string(8, ' ')).substr(0, 8)) << row + 1;
  }
}

TEST(ArtFileLineEnds, OneCrKeepsEveryBareLfAMoveDown) {
  ViewingRun run;
  run.File("ART.ANS", "AB\nCD\nEF\r");
  run.Run("wait 1\nshot end\nkey Enter\n", [&] { ViewIn(kViewModes[0], "ART.ANS"); });
  TextShot shot = run.Text("end");
  EXPECT_EQ(shot.Row(2).substr(0, 5), "  CD ");
  EXPECT_EQ(shot.Row(3).substr(0, 7), "    EF ");
}

// Rows 1..24 of the shown page: characters (control bytes as '.'), then the attributes in hex.
std::vector<std::string> ArtRows() {
  std::vector<std::string> rows;
  for (int row = 1; row <= 24; ++row) {
    std::string chars, attrs;
    for (int col = 1; col <= 80; ++col) {
      uint8_t c = screen::Char(row, col);
      chars += c < 32 ? '.' : char(c);
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", screen::Attr(row, col));
      attrs += hex;
    }
    rows.push_back(chars + " " + attrs);
  }
  return rows;
}

// The rows that the interpreter draws from the bytes, fed as they are after the view's form feed.
std::vector<std::string> DrawnDirectly(const std::string& bytes) {
  InitVideo();
  SetWindow(-1, 1, 1, 80, 24);
  RenderString("\f" + bytes);
  return ArtRows();
}

TEST(ArtFileAvatarOperands, CrLfAndNulOperandsReachTheInterpreterAsTheyAre) {
  const struct {
    const char* what;
    std::string code;
  } cases[] = {
      {"^V ^A 0D", "\x16\x01\x0d"},
      {"^V ^A 00", "\x16\x01\x00"s},
      {"^V ^H 0D 00", "\x16\x08\x0d\x00"s},
      {"^V ^H 00 0D", "\x16\x08\x00\x0d"s},
      {"^Y 0D 03", "\x19\x0d\x03"},
      {"^Y 00 0D", "\x19\x00\x0d"s},
      {"^V ^J 0D 00 ..", "\x16\x0a\x0d\x00\x01\x18\x50"s},
      {"^V ^K 00 0A ..", "\x16\x0b\x00\x0a\x01\x18\x50"s},
      {"^V ^L 0D 00 0D", "\x16\x0c\x0d\x00\x0d"s},
      {"^V ^M 0D 00 0A 0D", "\x16\x0d\x0d\x00\x0a\x0d"s},
      {"^V ^Y length 0D", "\x16\x19\x0d" "abc\r\ndef\0ghij\x01"s},
      {"^V ^Y pattern bytes", "\x16\x19\x03\r\0p\x02"s},
      {"^V ^Y count 0D", "\x16\x19\x01q\x0d"},
      {"^V ^Y count 00", "\x16\x19\x01q\x00"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string content = "\r\n\x1b[5CA" + c.code + "B\r\nnext\r\n";
    ViewingRun run;
    run.File("ART.AVT", content);
    run.Run("wait 1\nshot end\nkey Enter\n", [&] { ViewIn(kViewModes[0], "ART.AVT"); });
    std::vector<std::string> shown = ArtRows(), drawn = DrawnDirectly(content);
    for (size_t r = 0; r < shown.size(); ++r) EXPECT_EQ(shown[r], drawn[r]) << "row " << r + 1;
  }
}

TEST(ArtFileAvatarOperands, AnsiNulsAndCrsAreReadAsBefore) {
  ViewingRun run;
  run.File("ART.ANS", "\x1b[1;31mA\0B\r\n\0C\rD\r\0\nE\0\r\n\0"s);
  run.Run("wait 1\nshot end\nkey Enter\n", [&] { ViewIn(kViewModes[0], "ART.ANS"); });
  TextShot shot = run.Text("end");
  EXPECT_EQ(shot.Row(1).substr(0, 3), "AB ");
  EXPECT_EQ(shot.Row(2).substr(0, 2), "C ");
  EXPECT_EQ(shot.Row(3).substr(0, 2), "D ");
  EXPECT_EQ(shot.Row(4).substr(0, 2), "E ");
  EXPECT_EQ(shot.Attr(1, 1), 0x0C);
}

// The scroll-back view feeds a file byte by byte: it has always shown these files right.
TEST(ArtFileAvatarOperands, CorpusAvatarFilesShowIn25LinesAsInScrollBack) {
  const char* corpus = std::getenv("BRISEN_CORPUS");
  if (!corpus) GTEST_SKIP() << "no corpus";
  for (const char* name : {"wild1.avt", "parrot2.avt"}) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(corpus) + "/avt/" + name, std::ios::binary);
    std::string content{std::istreambuf_iterator<char>(in), {}};
    if (content.empty()) GTEST_SKIP() << "no " << name;
    // Both views start on the first screen: the file cut to its first 23 lines.
    size_t end = 0;
    for (int line = 0; line < 23 && end != std::string::npos; ++line) end = content.find('\n', end + 1);
    content.resize(end == std::string::npos ? content.size() : end + 1);
    ViewingRun lines, scrollBack;
    lines.File("ART.AVT", content);
    scrollBack.File("ART.AVT", content);
    lines.Run("wait 1\nshot end\nkey Enter\n", [&] { ViewIn(kViewModes[0], "ART.AVT"); });
    scrollBack.Run("wait 1\nshot end\nkey Enter\n", [&] { ViewIn(kViewModes[1], "ART.AVT"); });
    TextShot a = lines.Text("end"), b = scrollBack.Text("end");
    for (int row = 1; row <= 24; ++row) {
      EXPECT_EQ(a.Row(row), b.Row(row)) << "row " << row;
      EXPECT_EQ(a.attrs[size_t(row - 1)], b.attrs[size_t(row - 1)]) << "row " << row;
    }
  }
}

}  // namespace
}  // namespace viewing_test
