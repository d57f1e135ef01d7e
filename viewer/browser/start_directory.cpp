#include "viewer/browser/start_directory.h"

#include "platform/dos/dos.h"
#include "viewer/browser/browser.h"

std::string CurrentDriveAndDirectory() {
  std::string dir = std::string(1, char('A' + dos::CurrentDrive())) + ":\\" + dos::CurrentDirectory();
  if (dir.back() == '\\') dir.resize(2);
  return dir;
}

void ChangeToStartDir() {
  // "C:" alone names the current directory of drive C, not its root.
  dos::ChangeDirectory(startDir.size() == 2 ? startDir + "\\" : startDir);
}
