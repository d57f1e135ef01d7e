/*
 * Overwrites bytes in place at fixed header offsets, so the module's length and layout stay as
 * they were.
 */
#include "platform/mod/module_names.h"

#include <algorithm>

namespace mod_kit {
namespace {

constexpr size_t kTitleBytes = 20, kNameBytes = 22, kSampleRecordBytes = 30, kSoundtrackerSamples = 15;

void Blank(std::vector<uint8_t>& module, size_t start, size_t length) {
  // A short file is blanked only as far as it reaches; the last name covers bytes 440 to 461.
  size_t end = std::min(module.size(), start + length);
  for (size_t i = start; i < end; ++i)
    if (module[i] != 0 && (module[i] < 0x20 || module[i] > 0x7E)) module[i] = ' ';
}

}  // namespace

void BlankUnprintableNames(std::vector<uint8_t>& module) {
  Blank(module, 0, kTitleBytes);
  for (size_t sample = 0; sample < kSoundtrackerSamples; ++sample)
    Blank(module, kTitleBytes + sample * kSampleRecordBytes, kNameBytes);
}

}  // namespace mod_kit
