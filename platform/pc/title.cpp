#include "platform/pc/title.h"

#include "platform/dos/dos.h"
#include "platform/dos/host_facts.h"
#include "platform/pc/host.h"

namespace pc {
namespace {

host::TitleFacts shown;
std::string shownEntry;  // the DOS path `shown` describes, in the folder it was current in
std::string shownIn;

void Tell() {
  if (host::Display* display = host::Attached()) display->ShowTitle(shown);
}

}  // namespace

void TitleEntry(const std::string& dosPath) {
  std::string folder = dos::CurrentDirectory();
  // The menu tells its entry at every redraw: one look at the host for each entry pointed at.
  if (dosPath == shownEntry && folder == shownIn) return;
  shownEntry = dosPath;
  shownIn = folder;
  shown.entryName.clear();
  shown.folder = false;
  shown.sauce.reset();
  std::string path = dosPath;
  if (!path.empty() && path.back() == '\\') path.pop_back();
  if (path == "." || path == "..") {
    shown.entryName = path;
    shown.folder = true;
  } else if (auto facts = path.empty() ? std::nullopt : dos::DescribeForHost(path)) {
    shown.entryName = facts->hostName;
    shown.folder = facts->directory;
    shown.sauce = std::move(facts->sauce);
  }
  Tell();
}

void TitleListCut(int listed, int total) {
  if (listed >= total) listed = total = 0;
  if (listed == shown.listed && total == shown.total) return;
  shown.listed = listed;
  shown.total = total;
  Tell();
}

void ResetTitle() {
  shown = {};
  shownEntry.clear();
  shownIn.clear();
}

}  // namespace pc
