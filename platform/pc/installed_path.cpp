/*
 * Looks for an installed file or folder relative to the running executable, which Linux names
 * through /proc/self/exe, and falls back to the built path.
 */
#include "platform/pc/installed_path.h"

namespace pc {

std::string InstalledElseBuilt(const std::filesystem::path& fromProgram, Installed kind, const std::string& built) {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return built;
  // With the program /opt/bin/prog, "../share/art" becomes /opt/share/art.
  std::filesystem::path installed = (program.parent_path() / fromProgram).lexically_normal();
  bool there = kind == Installed::Folder ? std::filesystem::is_directory(installed, error)
                                         : std::filesystem::exists(installed, error);
  return there ? installed.string() : built;
}

}  // namespace pc
