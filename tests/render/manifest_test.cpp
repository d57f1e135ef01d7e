// What the archives read of a picture beside its pixels: the manifest's lines, the PNG's texts,
// and the drawing that --sauce takes from a SAUCE record.
#include "render/manifest.h"

#include <gtest/gtest.h>

#include <cstring>

#include "render/piece_sauce.h"
#include "render/png_texts.h"

namespace render {
namespace {

// `present` is set even when all four texts are empty, which is how a record with blank fields
// differs from no record. strcpy checks no lengths, so each text must fit its field with the
// closing zero.
SauceFields Fields(const char* title, const char* author, const char* group, const char* date) {
  SauceFields fields;
  fields.present = true;
  std::strcpy(fields.title, title);
  std::strcpy(fields.author, author);
  std::strcpy(fields.group, group);
  std::strcpy(fields.date, date);
  return fields;
}

TEST(ManifestTest, ALineForEachOutcome) {
  // The title's last two bytes are code page 437, which the manifest turns into UTF-8: 0x8E is Ä
  // and 0xB0 a light shade block. The eight-digit date gains its hyphens.
  JobFacts drawn{720, 384, Fields("Dawn \x8e\xb0", "Ink", "", "19960412")};
  EXPECT_EQ(ManifestLine({"art/a.ans", "a.ans.png", Outcome::Written, "", drawn}),
            "{\"source\":\"art/a.ans\",\"output\":\"a.ans.png\",\"status\":\"written\",\"error\":null,\"width\":720,"
            "\"height\":384,\"title\":\"Dawn \u00c4\u2591\",\"author\":\"Ink\",\"group\":\"\",\"date\":\"1996-04-12\"}\n");
  // A size of 0 by 0 is written as null. The record is present, so its blank fields are empty
  // strings, and a date of just a year is passed on as it stands.
  JobFacts skipped{0, 0, Fields("", "", "", "1996")};
  EXPECT_EQ(ManifestLine({"P.ZIP/A.ANS", "P.ZIP_A.ANS.png", Outcome::Skipped, "", skipped}),
            "{\"source\":\"P.ZIP/A.ANS\",\"output\":\"P.ZIP_A.ANS.png\",\"status\":\"skipped\",\"error\":null,"
            "\"width\":null,\"height\":null,\"title\":\"\",\"author\":\"\",\"group\":\"\",\"date\":\"1996\"}\n");
  // Without an output name or a record, those fields are null rather than empty.
  EXPECT_EQ(ManifestLine({"pic.ans", std::nullopt, Outcome::Failed, "not art: a GIF picture", {}}),
            "{\"source\":\"pic.ans\",\"output\":null,\"status\":\"failed\",\"error\":\"not art: a GIF picture\","
            "\"width\":null,\"height\":null,\"title\":null,\"author\":null,\"group\":null,\"date\":null}\n");
}

TEST(ManifestTest, NamesOfAnyBytesAreValidJsonAndTheirBytesAreKept) {
  // An empty `hex` means that the name survives in the JSON and needs no hex field. Otherwise each
  // control or invalid byte becomes U+FFFD, and the hex keeps the original: "a", line feed, "b"
  // starts 610a62. The valid two-byte form of the control U+0085 gives two replacements, one per
  // byte.
  struct Case {
    std::string name, json, hex;
  } cases[] = {
      {"q\"b\\s.ans", "\"q\\\"b\\\\s.ans\"", ""},
      {"a\nb\x1b]0;x\x07\x7f.ans", "\"a\xef\xbf\xbd" "b\xef\xbf\xbd]0;x\xef\xbf\xbd\xef\xbf\xbd.ans\"",
       "610a621b5d303b78077f2e616e73"},
      {"caf\xc3\xa9 \xe2\x94\x80.ans", "\"caf\xc3\xa9 \xe2\x94\x80.ans\"", ""},
      {"caf\xff.ans", "\"caf\xef\xbf\xbd.ans\"", "636166ff2e616e73"},
      {"c1\xc2\x85.ans", "\"c1\xef\xbf\xbd\xef\xbf\xbd.ans\"", "6331c2852e616e73"},
      {"cut\xe2\x94", "\"cut\xef\xbf\xbd\xef\xbf\xbd\"", "637574e294"},
  };
  for (const Case& c : cases) {
    std::string line = ManifestLine({c.name, c.name + ".png", Outcome::Written, "", {720, 16, {}}});
    // 11 is the length of {"source": with the comma that follows the value.
    EXPECT_EQ(line.substr(0, 11 + c.json.size()), "{\"source\":" + c.json + ",") << c.name;
    // The output name is the source name with .png added, which is 2e706e67 in hex.
    std::string hexFields = c.hex.empty() ? "}\n"
                                          : ",\"source_hex\":\"" + c.hex + "\",\"output_hex\":\"" + c.hex +
                                                "2e706e67\"}\n";
    // For a name that needs no hex the line must close right after the date, so a needless hex
    // field would fail here.
    EXPECT_TRUE(line.ends_with("\"date\":null" + hexFields)) << line;
  }
}

TEST(PngTextsTest, TheSourceAndTheFieldsARecordFills) {
  // The empty author gives no text at all, unlike the manifest, which writes an empty string.
  auto texts = PictureTexts("P.ZIP/DIR/A.ANS", Fields("Dawn", "", "Brisen", "19960412"));
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const PictureText& text : texts) pairs.push_back({text.keyword, text.text});
  EXPECT_EQ(pairs, (std::vector<std::pair<std::string, std::string>>{
                       {"Source file", "P.ZIP/DIR/A.ANS"}, {"Title", "Dawn"}, {"Group", "Brisen"},
                       {"Creation Time", "1996-04-12"}}));
  EXPECT_EQ(PictureTexts("a\x1b[2J\xff.ans", {})[0].text, "a\xef\xbf\xbd[2J\xef\xbf\xbd.ans") << "no control reaches a reader";

  display::PngChunk ascii = ChunkOf({"Title", "Dawn"});
  EXPECT_EQ(ascii.type, "tEXt");
  // The length is given because the keyword ends in a zero byte, where a plain C string would
  // stop: 5 + 1 + 4 = 10.
  EXPECT_EQ(ascii.data, std::string("Title\0Dawn", 10));
  // Text that fits Latin-1 stays in the simpler chunk, with é as the single byte 0xE9.
  display::PngChunk latin1 = ChunkOf({"Title", "Caf\u00e9 \u00a0"});
  EXPECT_EQ(latin1.type, "tEXt");
  EXPECT_EQ(latin1.data, std::string("Title\0Caf\xe9 \xa0", 12));
  display::PngChunk utf8 = ChunkOf({"Title", "\u00c4\u2591"});
  EXPECT_EQ(utf8.type, "iTXt");
  // Five zeros follow the keyword: its end, the compression flag and method, and the ends of an
  // empty language tag and an empty translated keyword. The text itself stays UTF-8.
  EXPECT_EQ(utf8.data, std::string("Title\0\0\0\0\0\xc3\x84\xe2\x96\x91", 15));
}

TEST(SauceDrawingTest, TheFlagsOfTheFileTypesThatHaveThem) {
  // A Drawing here is the cell width and then iCE colours. Flag 0x01 turns iCE on, 0x02 asks for
  // 8-dot cells and 0x04 for 9-dot ones, so 0x03 gives {8, true}. Where the flags count, a clear
  // 0x01 also turns off an iCE setting that was given; for the Avatar and bitmap types the given
  // drawing comes back unchanged.
  struct Case {
    const char* what;
    uint8_t dataType, fileType, flags;
    Drawing given, expected;
  } cases[] = {
      {"ANSi, iCE colours", 1, 1, 0x01, {9, false}, {9, true}},
      {"ANSi, 8-dot letters", 1, 1, 0x02, {9, false}, {8, false}},
      {"ANSi, 9-dot letters", 1, 1, 0x04, {8, true}, {9, false}},
      {"ASCII, blink: the record's word over --ice", 1, 0, 0x00, {9, true}, {9, false}},
      {"ANSiMation", 1, 2, 0x03, {9, false}, {8, true}},
      {"binary text", 5, 0, 0x03, {9, false}, {8, true}},
      {"Avatar: its flags mean nothing", 1, 5, 0x03, {9, false}, {9, false}},
      {"a bitmap", 2, 0, 0x03, {9, true}, {9, true}},
  };
  for (const Case& c : cases) {
    sauce::Record record;
    record.dataType = c.dataType;
    record.fileType = c.fileType;
    record.flags = c.flags;
    Drawing drawing = SauceDrawing(c.given, record);
    EXPECT_EQ(drawing.cellWidth, c.expected.cellWidth) << c.what;
    EXPECT_EQ(drawing.ice, c.expected.ice) << c.what;
  }
}

}  // namespace
}  // namespace render
