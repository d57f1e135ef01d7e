// Current drive and directory, and changing directory.
#include "platform/dos/dos.h"
#include "platform/dos/path_resolution.h"

namespace dos {

uint8_t CurrentDrive() { return 2; }

std::string CurrentDirectory() { return DosPathOf(CurrentLocation()); }

uint16_t ChangeDirectory(const std::string& path) {
  // An empty path is refused here, before anything is resolved.
  if (path.empty()) return kPathNotFound;
  ParentAndName parts;
  if (ResolveParent(path, &parts) != 0) return kPathNotFound;
  if (!parts.name.empty() && !StepInto(parts.directory, parts.name)) return kPathNotFound;
  // Set only after every check has passed, so a failed change leaves the current directory as it
  // was.
  SetCurrentLocation(std::move(parts.directory));
  return 0;
}

}  // namespace dos
