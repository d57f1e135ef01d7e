#pragma once
// Frames as PNG files, for golden screenshots.
#include <string>

#include "platform/vga/vga.h"

namespace testing_support {

bool WritePng(const std::string& path, const vga::Frame& frame);
bool ReadPng(const std::string& path, vga::Frame& frame);

}  // namespace testing_support
