// The corpus drawn to PNG files decodes to the pixels it did before the PNG writer was made fast:
// the table holds, for each file, the size and a CRC-32 of the decoded RGBA pixels of its picture
// as brisen-render drew it then (25-line view, 9-dot cells).
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "render/piece_render.h"
#include "render/png_picture.h"
#include "tests/platform/vga/png_file.h"
#include "tests/support/machine_fixture.h"

namespace render {
namespace {

struct Decoded {
  int width = 0, height = 0;
  uint32_t crc = 0;
  bool operator==(const Decoded&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Decoded& d) {
  return out << d.width << "x" << d.height << " crc " << std::hex << d.crc << std::dec;
}

std::map<std::string, Decoded> Table() {
  std::map<std::string, Decoded> table;
  std::ifstream in(BRISEN_CORPUS_PICTURES);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    Decoded decoded;
    fields >> name >> decoded.width >> decoded.height >> std::hex >> decoded.crc;
    table[name] = decoded;
  }
  return table;
}

TEST(CorpusPicturesTest, EachDecodesToThePixelsItHadBefore) {
  const char* corpus = std::getenv("BRISEN_CORPUS");
  if (!corpus || !std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus";
  std::map<std::string, Decoded> table = Table();
  ASSERT_FALSE(table.empty());
  testing_support::TempDir out;
  int compared = 0;
  for (const char* folder : {"ans", "avt"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(corpus) + "/" + folder)) {
      auto known = table.find(entry.path().filename().string());
      if (known == table.end()) continue;  // a file the corpus gained since
      CellPicture picture;
      ASSERT_EQ(RenderPiece(entry.path().string(), {}, picture).outcome, PieceOutcome::Drawn) << entry.path();
      std::string png = out.path() + "/picture.png";
      FILE* file = std::fopen(png.c_str(), "wb");
      ASSERT_NE(file, nullptr);
      ASSERT_TRUE(WritePng(picture, Drawing{}, file));
      std::fclose(file);
      vga::Frame frame;
      ASSERT_TRUE(testing_support::ReadPng(png, frame)) << entry.path();
      Decoded decoded{frame.width, frame.height, uint32_t(crc32_z(0, frame.rgba.data(), frame.rgba.size()))};
      EXPECT_EQ(decoded, known->second) << entry.path();
      ++compared;
    }
  }
  EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace render
