// The description file read at every directory scan, matched against a few listed entries.
#include "fuzz/fuzz_machine.h"
#include "viewer/browser/browser.h"
#include "viewer/browser/file_list.h"
#include "viewer/browser/start_directory.h"
#include "viewer/start_values.h"
#include "viewer/state/settings.h"

namespace {

void ListScratchDir() {
  startDir = CurrentDriveAndDirectory();
  SetStartValues();
  settings.fileMaskSetting = "*.*";
  ReadDirectory();
}

}  // namespace

// libFuzzer calls this once, before the first input. The three files stay for every run, and
// sizeof less one drops the terminating zero, leaving 5 bytes.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const uint8_t kArt[] = "art\r\n";
  for (const char* name : {"LOGO.ANS", "CITY.AVT", "NOTES.TXT"}) fuzz::WriteInput(name, kArt, sizeof kArt - 1);
  return 0;
}

// Only the description file is replaced per input, so its text alone varies between listings.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteInput("bri-view.dsc", data, size);
  fuzz::Run(ListScratchDir);
  return 0;
}
