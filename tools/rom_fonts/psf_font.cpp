/*
 * Loads a console font file whole and turns its bytes into a PsfFont. ReadPsf chooses between the
 * PSF1 and PSF2 layouts by the leading magic bytes, fills in the dimensions, cuts the bitmaps out
 * and only then reads the character table. That order matters, because CutGlyphs needs the
 * dimensions and the table readers stop at the number of glyphs already cut. A failure gives no
 * font and a message in error.
 */
#include "tools/rom_fonts/psf_font.h"

#include <zlib.h>

#include <algorithm>
#include <memory>

namespace rom_fonts {
namespace {

constexpr uint8_t kPsf1Magic[] = {0x36, 0x04};
constexpr uint8_t kPsf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr uint8_t kPsf1Mode512 = 0x01;
constexpr uint8_t kPsf1ModeHasTable = 0x02;
constexpr uint8_t kPsf1ModeHasSequences = 0x04;
constexpr uint32_t kPsf2HasTable = 0x01;

// gzread reads plain files as they are, so one reader serves both forms.
std::optional<std::vector<uint8_t>> ReadWhole(const std::string& path) {
  std::unique_ptr<gzFile_s, decltype(&gzclose)> file(gzopen(path.c_str(), "rb"), &gzclose);
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[4096];
  int n;
  while ((n = gzread(file.get(), chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  // gzread gives 0 at the end of the data and a negative number on an error, so a damaged file is
  // refused whole rather than returned in part.
  if (n < 0) return std::nullopt;
  return bytes;
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

bool StartsWith(const std::vector<uint8_t>& b, const uint8_t* magic, size_t n) {
  return b.size() >= n && std::equal(magic, magic + n, b.begin());
}

// Checks the length before it adds a glyph, so a short file leaves font.glyphs empty. A PSF1 font
// of 256 glyphs with 16 rows needs 4 + 256 * 16 = 4100 bytes.
bool CutGlyphs(const std::vector<uint8_t>& b, size_t at, int count, PsfFont& font) {
  size_t size = size_t(font.height) * font.bytesPerRow;
  if (b.size() < at + size * count) return false;
  for (int i = 0; i < count; ++i) {
    auto first = b.begin() + std::ptrdiff_t(at + size * i);
    font.glyphs.emplace_back(first, first + std::ptrdiff_t(size));
  }
  return true;
}

// emplace leaves an existing entry alone, so a character listed by several glyphs stays with the
// first.
void Remember(PsfFont& font, char32_t c, int glyph) { font.glyphForChar.emplace(c, glyph); }

// PSF1 table: per glyph, 16-bit characters, FFFEh before combining sequences, FFFFh at the end.
void ReadPsf1Table(const std::vector<uint8_t>& b, size_t at, PsfFont& font) {
  int glyph = 0;
  bool inSequence = false;
  // Needs two whole bytes for a value, so an odd last byte is ignored.
  for (; at + 1 < b.size() && glyph < int(font.glyphs.size()); at += 2) {
    uint16_t v = uint16_t(b[at] | b[at + 1] << 8);
    if (v == 0xFFFF) {
      ++glyph;
      inSequence = false;
    } else if (v == 0xFFFE) {
      // The map holds single characters only, so whatever follows is passed over until the glyph's
      // end mark.
      inSequence = true;
    } else if (!inSequence) {
      Remember(font, v, glyph);
    }
  }
}

// PSF2 table: per glyph, UTF-8 characters, FEh before sequences, FFh at the end.
void ReadPsf2Table(const std::vector<uint8_t>& b, size_t at, PsfFont& font) {
  int glyph = 0;
  bool inSequence = false;
  while (at < b.size() && glyph < int(font.glyphs.size())) {
    uint8_t lead = b[at];
    if (lead == 0xFF) {
      ++glyph;
      inSequence = false;
      ++at;
      continue;
    }
    if (lead == 0xFE) {
      inSequence = true;
      ++at;
      continue;
    }
    // The lead byte tells how many bytes follow and how many of its own bits count. For E2 94 80,
    // extra is 2 and the mask 0x0F, so c goes 0x2, 0x94, 0x2500.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    ++at;
    for (int i = 0; i < extra && at < b.size(); ++i, ++at) c = c << 6 | (b[at] & 0x3F);
    if (!inSequence) Remember(font, c, glyph);
  }
}

}  // namespace

std::optional<PsfFont> ReadPsf(const std::string& path, std::string& error) {
  auto bytes = ReadWhole(path);
  if (!bytes) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  const auto& b = *bytes;
  PsfFont font;
  if (StartsWith(b, kPsf1Magic, sizeof kPsf1Magic) && b.size() >= 4) {
    uint8_t mode = b[2];
    font.width = 8;
    font.height = b[3];
    font.bytesPerRow = 1;
    int count = mode & kPsf1Mode512 ? 512 : 256;
    if (!CutGlyphs(b, 4, count, font)) {
      error = path + ": truncated glyphs";
      return std::nullopt;
    }
    if (mode & (kPsf1ModeHasTable | kPsf1ModeHasSequences)) ReadPsf1Table(b, 4 + size_t(count) * font.height, font);
  } else if (StartsWith(b, kPsf2Magic, sizeof kPsf2Magic) && b.size() >= 32) {
    uint32_t headerSize = Le32(b, 8), flags = Le32(b, 12), count = Le32(b, 16);
    font.height = int(Le32(b, 24));
    font.width = int(Le32(b, 28));
    // Rows are padded to whole bytes: a width of 8 takes 1 byte, a width of 9 takes 2.
    font.bytesPerRow = (font.width + 7) / 8;
    if (count > 65536 || font.height > 64 || font.width > 64 || !CutGlyphs(b, headerSize, int(count), font)) {
      error = path + ": bad or truncated PSF2 font";
      return std::nullopt;
    }
    if (flags & kPsf2HasTable) ReadPsf2Table(b, headerSize + size_t(count) * font.height * font.bytesPerRow, font);
  } else {
    error = path + ": not a PSF font";
    return std::nullopt;
  }
  return font;
}

}  // namespace rom_fonts
