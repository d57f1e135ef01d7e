#include "platform/display/common/png_encoder.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <string_view>
#include <system_error>
#include <thread>

namespace headless {
namespace {

// Level 2 deflates text art's rows as fast as level 1 and a sixth smaller.
constexpr int kCompressionLevel = 2;
// Rows go to deflate in pieces of about this size: small enough to share a tall picture among
// the threads and to bound its memory, large enough that starting each afresh costs little.
constexpr size_t kPieceBytes = size_t(1) << 20;
constexpr uint8_t kNoFilter = 0;
constexpr uint8_t kZlibHeader[2] = {0x78, 0x01};  // deflate, 32 KiB window, no preset dictionary

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

bool WriteChunk(std::FILE* file, std::string_view type, const uint8_t* data, size_t size) {
  std::vector<uint8_t> head;
  PutBigEndian(head, uint32_t(size));
  head.insert(head.end(), type.begin(), type.end());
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

// A thread's deflate state and buffers, kept from picture to picture: set up afresh for each, they
// cost more than deflating a small picture.
struct Deflater {
  z_stream stream{};
  bool ready = deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  std::vector<uint8_t> raw, out;
  ~Deflater() {
    if (ready) deflateEnd(&stream);
  }
};

// The piece's rows as deflate blocks: the last piece ends the stream, the others end on a byte
// boundary with an empty stored block (a sync flush) so that the next piece's blocks follow.
// (libdeflate deflates only whole streams; its Adler-32 is the vectorised one.)
void DeflatePiece(Deflater& deflater, size_t size, bool last, Piece& piece) {
  z_stream& stream = deflater.stream;
  if (!deflater.ready || deflateReset(&stream) != Z_OK) return;
  deflater.out.resize(std::max<size_t>(deflater.out.size(), deflateBound(&stream, uLong(size)) + 16));
  stream.next_in = deflater.raw.data();
  stream.avail_in = uInt(size);
  stream.next_out = deflater.out.data();
  stream.avail_out = uInt(deflater.out.size());
  int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
  piece.ok = last ? status == Z_STREAM_END : status == Z_OK && stream.avail_in == 0 && stream.avail_out > 0;
  piece.deflated.assign(deflater.out.data(), deflater.out.data() + stream.total_out);
  piece.adler = libdeflate_adler32(1, deflater.raw.data(), size);
  piece.rawBytes = size;
}

}  // namespace

size_t RowBytes(const PngHeader& header) {
  int channels = header.colourType == kRgbaColours ? 4 : 1;
  return (size_t(header.width) * channels * header.bitDepth + 7) / 8;
}

bool EncodePng(std::FILE* file, const PngHeader& header, const RowPainter& paint, int threads) {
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
      DeflatePiece(deflater, size_t(rows) * stride, index + 1 == count, pieces[index]);
    }
  };
  std::vector<std::thread> helpers;
  for (size_t helper = 1; helper < std::min<size_t>(size_t(std::max(threads, 1)), count); ++helper) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // the threads there are share the pieces
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();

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

}  // namespace headless
