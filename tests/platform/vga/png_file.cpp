/*
 * Stores frames as PNG files and loads them again through libpng's simplified API, with RGBA bytes
 * on both sides, so a frame survives the round trip unchanged.
 */
#include "tests/platform/vga/png_file.h"

#include <png.h>

namespace testing_support {

bool WritePng(const std::string& path, const vga::Frame& frame) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(frame.width);
  image.height = png_uint_32(frame.height);
  image.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&image, path.c_str(), 0, frame.rgba.data(), 0, nullptr);
}

bool ReadPng(const std::string& path, vga::Frame& frame) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The begin call has filled in the file's own format; RGBA must replace it before
  // PNG_IMAGE_SIZE, which then counts four bytes a pixel.
  image.format = PNG_FORMAT_RGBA;
  frame.width = int(image.width);
  frame.height = int(image.height);
  frame.rgba.resize(PNG_IMAGE_SIZE(image));
  bool ok = png_image_finish_read(&image, nullptr, frame.rgba.data(), 0, nullptr);
  png_image_free(&image);
  return ok;
}

}  // namespace testing_support
