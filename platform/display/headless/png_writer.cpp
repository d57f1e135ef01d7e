#include <cstdio>

#include "platform/display/headless/headless.h"
#include "platform/display/headless/png_encoder.h"

namespace headless {
namespace {

// libpng's own handlers print "libpng error: ..." to standard error; its caller says what failed
// in its own words, and errno keeps the host's reason for a write that failed.
[[noreturn]] void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool EncodePng(FILE* file, const std::function<void(png_structp png, png_infop info)>& write) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  volatile bool ok = false;  // set between setjmp and a possible longjmp
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    write(png, info);
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  return ok;
}

bool WritePng(const vga::Frame& frame, std::FILE* file) {
  if (frame.width <= 0 || frame.height <= 0 || frame.rgba.size() < size_t(frame.width) * frame.height * 4) return false;
  return EncodePng(file, [&](png_structp png, png_infop info) {
    png_set_IHDR(png, info, png_uint_32(frame.width), png_uint_32(frame.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y) png_write_row(png, frame.rgba.data() + size_t(y) * frame.width * 4);
  });
}

bool WritePng(const vga::Frame& frame, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = WritePng(frame, file);
  return std::fclose(file) == 0 && ok;
}

}  // namespace headless
