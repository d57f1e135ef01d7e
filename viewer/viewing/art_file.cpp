#include "viewer/viewing/art_file.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/time/clock.h"
#include "viewer/core/interpreter.h"

namespace {

constexpr char kCr = 13, kLf = 10;
constexpr size_t kLineEndScanBytes = 1 << 20;

// Reading goes on for a while only on large files: each block keeps the display served.
bool Fill(ArtFile& art) {
  if (art.pos < art.len) return true;
  timing::KeepServed();
  art.pos = 0;
  art.len = art.file.ReadText(art.block, sizeof art.block);
  return art.len > 0;
}

// The file is scanned before the view, a block at a time: for a CR, and for an LF. A CR LF that
// ends the file is where such a conversion often stopped, so it leaves the file LF-only. The scan
// ends after kLineEndScanBytes without a CR: the start of a file decides, so that the view of a
// huge one begins at once.
bool LfEndsLine(const std::string& name) {
  runtime::InputFile file;
  if (!file.Open(name)) return false;
  char block[16384];
  bool lf = false;
  // The final CR LF met so far: the CR (none, CR, CR LF), after which no other byte may come.
  enum class Tail { None, Cr, CrLf } tail = Tail::None;
  for (size_t got, scanned = 0; (got = file.ReadText(block, sizeof block)) > 0; scanned += got) {
    if (tail == Tail::CrLf || (tail == Tail::Cr && (got > 1 || block[0] != kLf))) return false;
    if (tail == Tail::Cr) {
      tail = Tail::CrLf;
      continue;
    }
    if (scanned >= kLineEndScanBytes) break;
    const char* cr = static_cast<const char*>(std::memchr(block, kCr, got));
    size_t beforeCr = cr ? size_t(cr - block) : got;
    lf = lf || std::memchr(block, kLf, beforeCr);
    if (cr) {
      size_t after = got - beforeCr - 1;
      if (after > 1 || (after == 1 && cr[1] != kLf)) return false;
      tail = after == 1 ? Tail::CrLf : Tail::Cr;
    }
    timing::KeepServed();
  }
  return lf && tail != Tail::Cr;
}

// Bytes at the start of text that the line reading hands over in one go.
size_t PlainRun(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && text[n] != 0 && text[n] != kCr && text[n] != kLf) ++n;
  return n;
}

// After the CR that ended a line: NULs (as many as the line's part may still read), then the LF
// of a CR LF pair.
void SkipRestOfLineEnd(ArtFile& art, size_t left) {
  for (; left > 0 && Fill(art) && art.block[art.pos] == 0; --left) ++art.pos;
  if (Fill(art) && art.block[art.pos] == kLf) ++art.pos;
}

}  // namespace

bool OpenArtFile(ArtFile& art, const std::string& name) {
  CloseArtFile(art);
  art.lfEndsLine = LfEndsLine(name);
  return art.file.Open(name);
}

void CloseArtFile(ArtFile& art) {
  art.file.Close();
  art.lfEndsLine = art.afterBareLf = false;
  art.pos = art.len = 0;
}

bool ArtFileAtEnd(ArtFile& art) { return !Fill(art); }

int ReadArtByte(ArtFile& art) {
  if (!Fill(art)) return -1;
  timing::MarkBusy();
  return uint8_t(art.block[art.pos++]);
}

ArtLine RenderArtLine(ArtFile& art) {
  size_t handed = 0, left = kLinePartBytes;
  timing::MarkBusy();
  while (Fill(art)) {
    if (left == 0) return {handed, false};
    std::string_view rest(art.block + art.pos, std::min(art.len - art.pos, left));
    if (size_t run = PlainRun(rest)) {
      RenderString(rest.substr(0, run));
      art.pos += run;
      handed += run;
      left -= run;
      art.afterBareLf = false;
      continue;
    }
    char b = rest.front();
    ++art.pos;
    --left;
    if (InsideAvatarCode()) {
      RenderByte(uint8_t(b));
      ++handed;
      art.afterBareLf = false;
      continue;
    }
    if (b == 0) continue;
    if (b == kCr && !art.afterBareLf) {
      SkipRestOfLineEnd(art, left);
      return {handed, true};
    }
    if (b == kLf && art.lfEndsLine) return {handed, true};
    RenderByte(uint8_t(b));
    ++handed;
    art.afterBareLf = b == kLf;
  }
  art.afterBareLf = false;
  return {handed, true};
}
