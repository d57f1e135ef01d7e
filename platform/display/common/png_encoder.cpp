#include "platform/display/common/png_encoder.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>

namespace display {
namespace {

// Level 2 deflates text art's rows as fast as level 1 and a sixth smaller.
constexpr int kCompressionLevel = 2;
// Rows go to deflate in pieces of about this size: small enough to share a tall picture among
// the threads and to bound its memory, large enough that starting each afresh costs little.
constexpr size_t kPieceBytes = size_t(256) << 10;
constexpr uint8_t kNoFilter = 0;
// Rows that repeat the row above for this many bytes or more (the blank stretches of text art,
// half its rows) are written as one long copy of that row, in a block of fixed codes, not deflated:
// deflating them costs about as much as all the other rows. Deflate goes on after them with the
// last few rows as its dictionary, which is the window it would have had.
constexpr size_t kRepeatBytes = size_t(16) << 10;
constexpr size_t kDictionaryBytes = size_t(4) << 10;
constexpr size_t kMaxDistance = 32768;
constexpr uint8_t kZlibHeader[2] = {0x78, 0x01};  // deflate, 32 KiB window, no preset dictionary

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

bool WriteChunk(std::FILE* file, std::string_view type, const uint8_t* data, size_t size) {
  std::vector<uint8_t> head;
  PutBigEndian(head, uint32_t(size));
  for (char letter : type) head.push_back(uint8_t(letter));
  uLong crc = crc32(0, head.data() + 4, 4);
  if (size > 0) crc = crc32_z(crc, data, size);  // given no data, zlib returns its start value
  std::vector<uint8_t> tail;
  PutBigEndian(tail, uint32_t(crc));
  return std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
         (size == 0 || std::fwrite(data, 1, size, file) == size) && std::fwrite(tail.data(), 1, 4, file) == 4;
}

struct Piece {
  std::vector<uint8_t> deflated;
  uLong adler = 1;
  size_t rawBytes = 0;
  bool ok = false;
};

// Deflate's bits, least significant first; Huffman codes go most significant bit first.
class BitWriter {
 public:
  explicit BitWriter(uint8_t* out) : out_(out) {}
  void Put(uint32_t value, int count) {
    bits_ |= uint64_t(value) << count_;
    for (count_ += count; count_ >= 8; count_ -= 8, bits_ >>= 8) *out_++ = uint8_t(bits_);
  }
  void PutCode(uint32_t code, int count) {
    uint32_t reversed = 0;
    for (int bit = 0; bit < count; ++bit) reversed |= (code >> bit & 1) << (count - 1 - bit);
    Put(reversed, count);
  }
  void ToByte() {
    if (count_) Put(0, 8 - count_);
  }
  uint8_t* End() const { return out_; }

 private:
  uint8_t* out_;
  uint64_t bits_ = 0;
  int count_ = 0;
};

constexpr uint16_t kDistanceBase[] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                      193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr size_t kLongestMatch = 258;
constexpr uint32_t kEndOfBlock = 256, kLongestMatchCode = 285;
// The code lengths' own code: lengths 0 and 1, and runs of zero lengths (3-10, 11-138 of them),
// two bits each (codes 0, 1, 2 and 3 in that order), sent in the order the format gives.
constexpr uint32_t kZeroRun = 17, kLongZeroRun = 18;
constexpr int kCodeLengthOrder[] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};

void PutZeroLengths(BitWriter& bits, int zeros) {
  for (; zeros >= 11; zeros -= std::min(zeros, 138)) {
    bits.PutCode(3, 2);  // kLongZeroRun
    bits.Put(uint32_t(std::min(zeros, 138) - 11), 7);
  }
  if (zeros >= 3) {
    bits.PutCode(2, 2);  // kZeroRun
    bits.Put(uint32_t(zeros - 3), 3);
    return;
  }
  for (; zeros > 0; --zeros) bits.PutCode(0, 2);
}

// `bytes` (a multiple of the longest match) that repeat the `distance` bytes before them, as one
// block whose code holds only what it needs: the longest match and the block's end in a bit each,
// the distance's code and code 0 (which makes the code complete) in a bit each. A copy of 258 bytes
// costs 9 bits with the distance's extra ones. The block is the stream's last, or is followed by an
// empty stored block so that what comes next starts on a byte.
uint8_t* PutRepeat(uint8_t* out, size_t bytes, uint32_t distance, bool last) {
  int far = 0;
  while (far + 1 < int(std::size(kDistanceBase)) && kDistanceBase[far + 1] <= distance) ++far;
  BitWriter bits(out);
  bits.Put(last ? 1 : 0, 1);
  bits.Put(2, 2);  // dynamic codes
  bits.Put(kLongestMatchCode + 1 - 257, 5);
  bits.Put(uint32_t(far), 5);  // far + 1 distance codes
  bits.Put(uint32_t(std::size(kCodeLengthOrder) - 4), 4);
  for (int symbol : kCodeLengthOrder) {
    bool used = symbol == 0 || symbol == 1 || symbol == int(kZeroRun) || symbol == int(kLongZeroRun);
    bits.Put(used ? 2 : 0, 3);
  }
  // Literal and length code lengths, then the distances': 1 for the block's end, the longest match,
  // distance code 0 and the distance's code (never code 0: a row holds its filter byte and more).
  PutZeroLengths(bits, int(kEndOfBlock));
  bits.PutCode(1, 2);
  PutZeroLengths(bits, int(kLongestMatchCode - kEndOfBlock - 1));
  bits.PutCode(1, 2);
  bits.PutCode(1, 2);
  PutZeroLengths(bits, far - 1);
  bits.PutCode(1, 2);
  for (; bytes >= kLongestMatch; bytes -= kLongestMatch) {
    bits.PutCode(1, 1);  // the longest match
    bits.PutCode(1, 1);  // the distance
    bits.Put(distance - kDistanceBase[far], kDistanceExtra[far]);
  }
  bits.PutCode(0, 1);  // end of block
  if (!last) bits.Put(0, 3);  // a stored block, empty
  bits.ToByte();
  if (!last) {
    static constexpr uint8_t kEmptyStored[4] = {0x00, 0x00, 0xFF, 0xFF};
    uint8_t* end = bits.End();
    std::memcpy(end, kEmptyStored, sizeof kEmptyStored);
    return end + sizeof kEmptyStored;
  }
  return bits.End();
}

// A stretch of a piece's rows: deflated, or repeating the row before it.
struct Stretch {
  size_t begin, end;  // bytes in the piece
  bool repeat;
};

// The piece's rows in stretches; the first row of a piece is never a repeat (the row above is
// in another piece).
std::vector<Stretch> StretchesOf(const uint8_t* raw, size_t rows, size_t stride) {
  std::vector<Stretch> stretches;
  size_t deflated = 0;  // where the stretch being deflated began
  auto close = [&](size_t repeatBegin, size_t repeatEnd) {
    if (repeatEnd - repeatBegin < kRepeatBytes || stride > kMaxDistance) return;
    repeatEnd = repeatBegin + (repeatEnd - repeatBegin) / kLongestMatch * kLongestMatch;  // the rest deflated
    if (repeatBegin > deflated) stretches.push_back({deflated, repeatBegin, false});
    stretches.push_back({repeatBegin, repeatEnd, true});
    deflated = repeatEnd;
  };
  size_t runBegin = 0;
  for (size_t row = 1; row < rows; ++row) {
    const uint8_t* line = raw + row * stride;
    if (std::memcmp(line, line - stride, stride) == 0) {
      if (!runBegin) runBegin = row * stride;
      continue;
    }
    if (runBegin) close(runBegin, row * stride);
    runBegin = 0;
  }
  if (runBegin) close(runBegin, rows * stride);
  if (deflated < rows * stride) stretches.push_back({deflated, rows * stride, false});
  return stretches;
}

// A thread's deflate state and buffers, kept from picture to picture: set up afresh for each, they
// cost more than deflating a small picture.
struct Deflater {
  z_stream stream{};
  bool ready = deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  std::vector<uint8_t> raw;
  // Room for the deflated piece, as much as it might take, never cleared: a piece fills a fraction
  // of it, and only the pages written are ever touched.
  std::unique_ptr<uint8_t[]> out;
  size_t outBytes = 0;
  ~Deflater() {
    if (ready) deflateEnd(&stream);
  }
};

// The piece's rows as deflate blocks: the last piece ends the stream, the others end on a byte
// boundary with an empty stored block (a sync flush) so that the next piece's blocks follow.
// (libdeflate deflates only whole streams; its Adler-32 is the vectorised one.)
void DeflatePiece(Deflater& deflater, size_t rows, size_t stride, bool last, Piece& piece) {
  z_stream& stream = deflater.stream;
  if (!deflater.ready) return;
  size_t size = rows * stride;
  std::vector<Stretch> stretches = StretchesOf(deflater.raw.data(), rows, stride);
  size_t bound = 0;
  for (const Stretch& stretch : stretches)
    bound += stretch.repeat ? (stretch.end - stretch.begin) / kLongestMatch * 2 + 64
                            : deflateBound(&stream, uLong(stretch.end - stretch.begin)) + 16;
  if (bound > deflater.outBytes) {
    deflater.out = std::make_unique_for_overwrite<uint8_t[]>(bound);
    deflater.outBytes = bound;
  }
  uint8_t* out = deflater.out.get();
  piece.ok = true;
  for (size_t at = 0; at < stretches.size() && piece.ok; ++at) {
    const Stretch& stretch = stretches[at];
    bool ends = last && at + 1 == stretches.size();
    if (stretch.repeat) {
      out = PutRepeat(out, stretch.end - stretch.begin, uint32_t(stride), ends);
      continue;
    }
    size_t dictionary = std::min(stretch.begin, kDictionaryBytes);
    if (deflateReset(&stream) != Z_OK ||
        (dictionary && deflateSetDictionary(&stream, deflater.raw.data() + stretch.begin - dictionary,
                                            uInt(dictionary)) != Z_OK)) {
      piece.ok = false;
      break;
    }
    stream.next_in = deflater.raw.data() + stretch.begin;
    stream.avail_in = uInt(stretch.end - stretch.begin);
    stream.next_out = out;
    stream.avail_out = uInt(deflater.out.get() + deflater.outBytes - out);
    int status = deflate(&stream, ends ? Z_FINISH : Z_SYNC_FLUSH);
    piece.ok = ends ? status == Z_STREAM_END : status == Z_OK && stream.avail_in == 0 && stream.avail_out > 0;
    out = stream.next_out;
  }
  piece.deflated.assign(deflater.out.get(), out);
  piece.adler = libdeflate_adler32(1, deflater.raw.data(), size);
  piece.rawBytes = size;
}

}  // namespace

size_t RowBytes(const PngHeader& header) {
  int channels = header.colourType == kRgbaColours ? 4 : 1;
  return (size_t(header.width) * channels * header.bitDepth + 7) / 8;
}

bool EncodePng(std::FILE* file, const PngHeader& header, const RowPainter& paint, const SpareCores& spare) {
  if (header.width == 0 || header.height == 0) return false;
  size_t stride = 1 + RowBytes(header);
  uint32_t pieceRows = uint32_t(std::clamp<size_t>(kPieceBytes / stride, 1, header.height));
  size_t count = (header.height + pieceRows - 1) / pieceRows;
  std::vector<Piece> pieces(count);
  std::atomic<size_t> next{0};
  auto work = [&] {
    thread_local Deflater deflater;
    std::vector<uint8_t>& raw = deflater.raw;
    raw.resize(std::max(raw.size(), size_t(pieceRows) * stride));
    for (size_t index; (index = next.fetch_add(1)) < count;) {
      uint32_t first = uint32_t(index) * pieceRows, rows = std::min(pieceRows, header.height - first);
      for (uint32_t row = 0; row < rows; ++row) raw[size_t(row) * stride] = kNoFilter;
      paint(first, rows, raw.data() + 1, stride);
      DeflatePiece(deflater, rows, stride, index + 1 == count, pieces[index]);
    }
  };
  static const size_t cores = std::max(std::thread::hardware_concurrency(), 1u);  // read from /sys each time asked
  size_t helpers = std::min(count, cores) - 1;
  RunWithHelpers(work, [&] { return next.load() < count; }, helpers, spare);

  std::vector<uint8_t> stream(kZlibHeader, kZlibHeader + sizeof kZlibHeader);
  uLong adler = 1;
  for (const Piece& piece : pieces) {
    if (!piece.ok) return false;
    stream.insert(stream.end(), piece.deflated.begin(), piece.deflated.end());
    adler = adler32_combine(adler, piece.adler, z_off_t(piece.rawBytes));
  }
  PutBigEndian(stream, uint32_t(adler));

  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  PutBigEndian(ihdr, header.width);
  PutBigEndian(ihdr, header.height);
  ihdr.insert(ihdr.end(), {header.bitDepth, header.colourType, 0, 0, 0});  // deflate, adaptive filters, no interlace
  return std::fwrite(kSignature, 1, sizeof kSignature, file) == sizeof kSignature &&
         WriteChunk(file, "IHDR", ihdr.data(), ihdr.size()) &&
         (header.palette.empty() || WriteChunk(file, "PLTE", header.palette.data(), header.palette.size())) &&
         (header.transparency.empty() ||
          WriteChunk(file, "tRNS", header.transparency.data(), header.transparency.size())) &&
         std::all_of(header.extra.begin(), header.extra.end(),
                     [file](const PngChunk& chunk) {
                       return WriteChunk(file, chunk.type, reinterpret_cast<const uint8_t*>(chunk.data.data()),
                                         chunk.data.size());
                     }) &&
         WriteChunk(file, "IDAT", stream.data(), stream.size()) && WriteChunk(file, "IEND", nullptr, 0);
}

}  // namespace display
