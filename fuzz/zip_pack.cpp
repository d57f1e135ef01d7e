// ZIP packs on the DOS drive: the input, as a pack, entered folder by folder (packs inside it
// included) with find first/next, and every member opened and read, from the start and again
// from part-way.
#include <string>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "platform/dos/dos.h"

namespace {

constexpr char kInputName[] = "INPUT.ZIP";
// Folders nest as deep as member names say; the walk stops well before any listing would.
constexpr int kDeepestFolder = 24;

struct Entry {
  std::string name;
  uint8_t attribute;
};

std::vector<Entry> ListCurrentFolder() {
  dos::FindData data;
  dos::SetDta(&data);
  std::vector<Entry> entries;
  for (uint16_t error = dos::FindFirst("*.*", 0x37); error == 0; error = dos::FindNext())
    entries.push_back({data.name, data.attribute});
  dos::SetDta(nullptr);
  return entries;
}

void ReadMember(const std::string& name) {
  uint16_t handle = 0;
  if (dos::Open(name, &handle) != 0) return;
  uint8_t buffer[4096];
  uint16_t got = 0;
  while (dos::Read(handle, buffer, sizeof buffer, &got) == 0 && got > 0) {
  }
  uint32_t size = 0, position = 0;
  if (dos::Seek(handle, 0, 2, &size) == 0 && dos::Seek(handle, int32_t(size / 2), 0, &position) == 0)
    dos::Read(handle, buffer, sizeof buffer, &got);
  if (dos::Seek(handle, 0, 0, &position) == 0) dos::Read(handle, buffer, sizeof buffer, &got);
  dos::Close(handle);
}

void Walk(int depth) {
  const std::string here = "\\" + dos::CurrentDirectory();
  for (const Entry& entry : ListCurrentFolder()) {
    if (!(entry.attribute & dos::kDirectory)) {
      ReadMember(entry.name);
    } else if (entry.name != "." && entry.name != ".." && depth < kDeepestFolder &&
               dos::ChangeDirectory(entry.name) == 0) {
      Walk(depth + 1);
      dos::ChangeDirectory(here);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput(kInputName, data, size);
  fuzz::Run([] {
    if (dos::ChangeDirectory(kInputName) == 0) Walk(0);
  });
  return 0;
}
