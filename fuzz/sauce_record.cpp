// The SAUCE record at the end of an art file, read as the title reads it, and the title made of it.
#include <string>

#include "platform/display/common/window_title.h"
#include "platform/sauce/sauce_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  host::TitleFacts facts;
  facts.entryName = file.substr(0, 12);
  facts.sauce = sauce::Read(size, [&](uint64_t offset, size_t count, std::string& into) {
    if (offset > file.size() || count > file.size() - offset) __builtin_trap();  // the reader stays in the file
    into = file.substr(size_t(offset), count);
    return true;
  });
  display::WindowTitle("brisenview", facts);
  return 0;
}
