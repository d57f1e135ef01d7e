#include "viewer/viewing/art_file.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "viewer/core/interpreter.h"

namespace {

constexpr char kCr = 13, kLf = 10;
constexpr size_t kLineEndScanBytes = 1 << 20;

// The file is scanned before the view, a block at a time: for a CR, and for an LF. A CR LF that
// ends the file is where such a conversion often stopped, so it leaves the file LF-only. The scan
// ends after kLineEndScanBytes without a CR: the start of a file decides, so that the view of a
// huge one begins at once.
bool LfEndsLine(runtime::InputFile& file) {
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
  }
  return lf && tail != Tail::Cr;
}

// The interpreter as the reader of lines: Avatar codes take their bytes as they are.
struct InterpreterSink {
  void Run(std::string_view run) { RenderString(run); }
  void Byte(uint8_t b) { RenderByte(b); }
  bool Verbatim() const { return InsideAvatarCode(); }
};

}  // namespace

bool OpenArtFile(ArtFile& art, runtime::InputFile file) {
  art.file = std::move(file);
  art.file.ServeWhileReading();
  if (!art.file.IsOpen() || !art.file.Rewind()) return false;
  art.lfEndsLine = LfEndsLine(art.file);
  return art.file.Rewind();
}

bool ArtFileAtEnd(ArtFile& art) { return art.file.Eof(); }

int ReadArtByte(ArtFile& art) { return art.file.ReadByte(); }

ArtLine RenderArtLine(ArtFile& art) {
  InterpreterSink sink;
  return art.file.ReadLinePart(sink, kLinePartBytes, {.lfEndsLine = art.lfEndsLine, .lineEndCounts = true});
}
