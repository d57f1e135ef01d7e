/*
 * Resolves a DOS path to its entry and turns the entry's location into a host path, or gives ""
 * when the lookup fails or the location lies inside a pack.
 */
#include "tests/support/host_path.h"

#include "platform/dos/drive_folders.h"
#include "platform/dos/path_resolution.h"

namespace testing_support {

std::string HostPath(const std::string& dosPath) {
  dos::NamedEntry entry;
  if (dos::ResolveEntry(dosPath, &entry) != 0 || dos::InsidePack(entry.location)) return "";
  return dos::HostPathOf(entry.location);
}

}  // namespace testing_support
