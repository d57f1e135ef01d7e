// What the generator makes: the committed files are its current output, the fonts carry our
// icons and nothing else of ours, and the gallery is a sound DOS directory for the viewer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "resources/platform/embedded.h"
#include "resources/viewer/embedded.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "tools/artwork/artwork.h"
#include "tools/artwork/icon_glyphs.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"

namespace {

const std::filesystem::path kRoot = BRISEN_SOURCE_DIR;

// Binary mode keeps CR LF pairs and 0x1A bytes as they are on disk, which the byte comparisons and
// the parsing below depend on. A file that cannot be opened gives an empty string instead of an
// error, so a missing file shows up as a mismatch.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The length comes from the blob and not from a terminator, so the NUL bytes that fonts are full
// of are kept.
std::string Text(const resources::Blob& blob) { return std::string(reinterpret_cast<const char*>(blob.data), blob.size); }
std::string Resource(const std::string& name) { return Text(resources::viewer::Find(name)); }
std::string RomFont() { return Text(resources::platform::Find("rom8x16.bin")); }

constexpr std::string_view kViewerResources = "resources/viewer/";

std::vector<uint8_t> PlainFont() {
  const std::string plain = RomFont();
  return std::vector<uint8_t>(plain.begin(), plain.end());
}

TEST(GeneratedFiles, CommittedFilesAreWhatTheGeneratorMakes) {
  artwork::Problems problems;
  const std::vector<artwork::OutputFile> files = artwork::MakeArtwork(PlainFont(), problems);
  EXPECT_EQ(problems, artwork::Problems{});
  // With an empty list the loop would compare nothing and the test would pass.
  ASSERT_FALSE(files.empty());
  for (const artwork::OutputFile& file : files) {
    EXPECT_EQ(ReadFile(kRoot / file.path), file.bytes) << file.path << " is stale: run brisen_artwork";
    // rfind with position 0 can match only at the start of the path, so this is a prefix test.
    // What follows the prefix is the name the embedded copy is looked up by; files made for other
    // directories are compared on disk only.
    if (file.path.rfind(kViewerResources, 0) == 0) {
      EXPECT_EQ(Resource(file.path.substr(kViewerResources.size())), file.bytes) << file.path << " is not the embedded copy";
    }
  }
}

// A character takes 16 bytes, one for each pixel row, and the characters follow each other in code
// order: code 65 starts at byte 1040.
std::string Glyph(const std::string& font, int code) { return font.substr(code * 16, 16); }

TEST(GeneratedFiles, FontsAreThePlainFontWithOurIconsAtTheIconCodes) {
  const std::string plain = RomFont();
  const std::string browser = Resource("brv-fnt1.bin"), viewing = Resource("brv-fnt2.bin"),
                    help = Resource("brv-fnt3.bin");
  // 256 characters of 16 bytes. The loop below cuts glyphs at fixed offsets, and substr throws
  // when an offset lies past the end, so a short font has to stop the test here.
  ASSERT_EQ(plain.size(), 4096u);
  EXPECT_EQ(viewing, plain);
  // Every code the browser and the help window print as an icon.
  std::set<int> iconCodes = {24, 25, 145, 176, 177, 250};
  for (int code = 130; code <= 137; ++code) iconCodes.insert(code);
  for (int code = 193; code <= 210; ++code) iconCodes.insert(code);
  iconCodes.insert({221, 222});
  for (int code = 0; code < 256; ++code) {
    const bool icon = iconCodes.count(code) > 0;
    // Comparing the two truth values checks both directions at once: an icon code must differ from
    // the plain font, and any other code must be identical to it.
    EXPECT_EQ(Glyph(browser, code) != Glyph(plain, code), icon) << "font 1, code " << code;
    EXPECT_EQ(artwork::IsIconCode(static_cast<uint8_t>(code)), icon) << "code " << code;
    // Code 136 is the one place where the help font may depart from the browser font; the two
    // checks after the loop require that it does, and that it is not the plain glyph either.
    if (code != 136) {
      EXPECT_EQ(Glyph(help, code), Glyph(browser, code)) << "font 3, code " << code;
    }
  }
  EXPECT_NE(Glyph(help, 136), Glyph(browser, 136)) << "the help bullet is not the slider's end";
  EXPECT_NE(Glyph(help, 136), Glyph(plain, 136));
}

// The name is split at its first dot. A second dot ends up in the extension and is refused there
// as an invalid character, so A.B.C fails, while README passes with an empty extension. Lower case
// letters fail too.
bool IsDosName(const std::string& name) {
  const size_t dot = name.find('.');
  const std::string base = name.substr(0, dot), ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  auto valid = [](const std::string& part) {
    // The character is taken as unsigned because isupper and isdigit are undefined for negative
    // values, which bytes above 127 can have as plain char.
    for (unsigned char c : part)
      if (!(std::isupper(c) || std::isdigit(c) || c == '-' || c == '_')) return false;
    return true;
  };
  return !base.empty() && base.size() <= 8 && ext.size() <= 3 && valid(base) && valid(ext);
}

TEST(GeneratedFiles, GalleryIsADosDirectoryWithADescriptionForEveryPiece) {
  const std::filesystem::path gallery = kRoot / "gallery";
  std::set<std::string> listed;  // names as the browser lists them: directories with a backslash
  // The walk goes into subdirectories but keeps only the last part of each path, so a piece in
  // MINIS has to be described by its bare name.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(gallery)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(IsDosName(name)) << entry.path();
    const std::string ext = entry.path().extension().string();
    // Fonts and description files stay out of the set. As the two sets must be equal at the end, a
    // description line for one of them fails the test.
    if (entry.is_directory()) listed.insert(name + "\\");
    else if (ext != ".BIN" && ext != ".DSC") listed.insert(name);
  }
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(ReadFile(gallery / ("BRV-FNT" + std::to_string(n) + ".BIN")), Resource("brv-fnt" + std::to_string(n) + ".bin"));

  const std::string dsc = ReadFile(gallery / "BRI-VIEW.DSC");
  std::set<std::string> described;
  size_t start = 0, lines = 0;
  // Each round takes one line and steps over its two end bytes. The last line needs its CR LF as
  // well, or find returns npos and the test stops.
  while (start < dsc.size()) {
    const size_t end = dsc.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "lines end in CR LF";
    const std::string line = dsc.substr(start, end - start);
    start = end + 2;
    ++lines;
    // The name fills the first 12 characters, the colour code is at index 19 and the text starts
    // at index 20. More than 20 characters means that line[19] exists and at least one character
    // of text follows.
    ASSERT_GT(line.size(), 20u) << line;
    std::string name = line.substr(0, 12);
    // Removes the padding after the name: in "CITY.AVT    " the last non-blank is at index 7, so
    // the erase starts at 8.
    name.erase(name.find_last_not_of(' ') + 1);
    described.insert(name);
    EXPECT_TRUE(listed.count(name)) << name << " is described but not in the gallery";
    const char code = line[19];
    EXPECT_TRUE((code >= '1' && code <= '9') || (code >= 'A' && code <= 'F')) << name << " would be invisible";
    EXPECT_LE(line.size() - 20, 29u) << name << "'s description runs over the frame";
  }
  // The browser reads no more than the first hundred lines, so a later description would never be
  // shown.
  EXPECT_LE(lines, 100u);
  EXPECT_EQ(described, listed);
}

class GalleryPiece : public testing_support::MachineTest {
 protected:
  // The shown page after the piece is drawn into a window of the given height, as the viewer's
  // text view starts a file: a form feed, then the bytes up to the end-of-file mark.
  std::string Drawn(const std::string& art, int16_t rows) {
    // The machine starts afresh for each drawing, so nothing of the drawing before, such as its
    // colours or cursor position, can make two pages differ.
    Reset(testing_support::VirtualConfig());
    InitVideo();
    SetWindow(-1, 1, 1, 80, rows);
    // When there is no end-of-file mark, find returns npos and substr keeps the whole piece.
    RenderString("\x0c" + art.substr(0, art.find('\x1a')));
    std::string page;
    for (int row = 1; row <= 24; ++row) page += screen::Row(row) + "\n";
    return page;
  }
};

TEST_F(GalleryPiece, ScreenSizedPiecesFitTheArtWindowWithoutScrolling) {
  for (const char* piece : {"BRISEN.ANS", "GROUP.BRV", "SUNSET.ANS", "CITY.AVT", "MINIS/HEART.ANS", "MINIS/STARS.AVT",
                            "README.TXT", "POEM.LIT", "WAVES.ASC"}) {
    const std::string art = ReadFile(kRoot / "gallery" / piece);
    // A missing file would draw the same blank page at both heights and pass.
    ASSERT_FALSE(art.empty()) << piece;
    EXPECT_EQ(Drawn(art, 24), Drawn(art, 25)) << piece << " scrolls the 24-row art window";
  }
}

}  // namespace
