/*
 * Runs the viewer on a display that plays a key script and keeps what the screen showed. Run
 * passes StartUp to run::RunOn; at each Pump the headless display acts first, then the actions
 * that have come due, and last the shown page is compared with the newest snapshot. Pages are read
 * straight from text memory, so no frames are needed. The name helpers read list rows from such a
 * page or from the live screen.
 */
#include "tests/viewer/browser/viewer_run.h"

#include <gtest/gtest.h>

#include "platform/bios/data_area.h"
#include "platform/display/common/window_title.h"
#include "platform/machine/memory.h"
#include "platform/run/run.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/screen.h"
#include "viewer/startup.h"

namespace viewer_run {
namespace {

std::vector<headless::Step> Parsed(const std::string& script) {
  std::vector<headless::Step> steps;
  std::string error;
  EXPECT_TRUE(headless::ParseScript(script, steps, error)) << error;
  return steps;
}

std::string ShownPage() {
  // The offset is read anew each time, so the copy follows a change of shown page. 4000 bytes are
  // 80 x 25 cells of two bytes.
  uint32_t offset = mem::PeekWord(bda::kSegment, bda::kPageOffset);
  return std::string(reinterpret_cast<const char*>(mem::Ram(0xB8000 + offset)), 4000);
}

std::string Trimmed(std::string text) {
  // For text of nothing but blanks the search gives npos, and npos + 1 is 0, so the whole string
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

pc::Config ConfigFor(const std::string& hostDir) {
  pc::Config config = testing_support::VirtualConfig();
  config.hostStartDir = hostDir;
  return config;
}

std::string Snapshot::Text(int row, int col, int length) const {
  std::string text;
  for (int i = 0; i < length; ++i) text += char(Char(row, col + i));
  return text;
}

// Start-up takes a little over a second of machine time; the script begins once the menu is up.
RecordingDisplay::RecordingDisplay(const std::string& script)
    : inner_(Parsed("wait 2\n" + script), testing::TempDir()) {}

void RecordingDisplay::At(double seconds, std::function<void()> action) {
  actions_.push_back({timing::Micros(seconds * 1e6), std::move(action)});
}

void RecordingDisplay::Pump() {
  inner_.Pump();
  timing::Micros now = timing::Now();
  for (auto it = actions_.begin(); it != actions_.end();)
    if (it->when <= now) {
      // Moved out before the erase, which destroys the stored function. An action thus runs once,
      // at the first pump at or after its time.
      auto action = std::move(it->action);
      it = actions_.erase(it);
      action();
    } else {
      ++it;
    }
  std::string page = ShownPage();
  // Compared with the newest snapshot alone: a page that comes back later is kept again.
  if (snapshots_.empty() || snapshots_.back().cells != page) snapshots_.push_back({now / 1e6, page});
}

void RecordingDisplay::ShowTitle(const host::TitleFacts& facts) {
  titles_.push_back(display::WindowTitle("brisenview", facts));
}

// The earliest of the script's next event and the waiting actions, so an action's time is reported
// even when the script has nothing left.
std::optional<timing::Micros> RecordingDisplay::NextEventTime() const {
  std::optional<timing::Micros> next = inner_.NextEventTime();
  for (const Timed& timed : actions_)
    if (!next || timed.when < *next) next = timed.when;
  return next;
}

int Run(RecordingDisplay& display, const pc::Config& config) {
  return run::RunOn(display, config, [] { StartUp(); });
}

int Run(const std::string& script, const pc::Config& config) {
  RecordingDisplay display(script);
  return Run(display, config);
}

std::string HighlightedName(const Snapshot& page) {
  for (int row = 20; row <= 24; ++row)
    if (page.Attr(row, 3) == 0x1B) {
      std::string name;
      for (int col = 3; col <= 18 && page.Attr(row, col) == 0x1B; ++col) name += char(page.Char(row, col));
      return name;
    }
  return "";
}

std::string HighlightedName() { return HighlightedName(Snapshot{0, ShownPage()}); }

// List row 1 is screen row 20; substr(2, 15) takes columns 3 to 17.
std::string ListedName(int listRow) { return Trimmed(screen::Row(19 + listRow).substr(2, 15)); }

}  // namespace viewer_run
