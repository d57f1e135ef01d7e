#pragma once
// Running the whole viewer headlessly on a fixture directory, with a key script, and watching
// what the shown page went through on the way.
#include <functional>
#include <string>
#include <vector>

#include "platform/display/headless/headless.h"
#include "platform/pc/pc.h"

namespace viewer_run {

// Virtual time, no mouse, the fixture as the start directory.
pc::Config ConfigFor(const std::string& hostDir);

// The shown 80x25 page as it stood at one moment: 2000 cells, character then attribute.
struct Snapshot {
  double seconds;
  std::string cells;
  uint8_t Char(int row, int col) const { return uint8_t(cells[((row - 1) * 80 + col - 1) * 2]); }
  uint8_t Attr(int row, int col) const { return uint8_t(cells[((row - 1) * 80 + col - 1) * 2 + 1]); }
  std::string Text(int row, int col, int length) const;
};

// Plays a script, from the moment the menu is up, like the headless backend and keeps a snapshot of the shown page whenever it
// changed since the last pump; actions can be run at chosen machine times.
class RecordingDisplay final : public host::Display {
 public:
  explicit RecordingDisplay(const std::string& script);
  void At(double seconds, std::function<void()> action);

  void Present(const vga::Frame& frame) override { inner_.Present(frame); }
  void Pump() override;
  bool HasPointer() const override { return true; }
  std::optional<timing::Micros> NextEventTime() const override;
  void InputStarved() override { inner_.InputStarved(); }
  bool WantsFrames() const override { return false; }
  void ShowTitle(const host::TitleFacts& facts) override;

  const std::vector<Snapshot>& snapshots() const { return snapshots_; }
  // Every title the run asked for, as the window would show it, in order.
  const std::vector<std::string>& titles() const { return titles_; }

 private:
  headless::Display inner_;
  struct Timed {
    timing::Micros when;
    std::function<void()> action;
  };
  std::vector<Timed> actions_;
  std::vector<Snapshot> snapshots_;
  std::vector<std::string> titles_;
};

// Runs brisenview to the end of the script; returns its exit status.
int Run(RecordingDisplay& display, const pc::Config& config);
int Run(const std::string& script, const pc::Config& config);

// The highlighted name of the list (attribute 1Bh at column 3), or "" when no row is highlighted.
std::string HighlightedName(const Snapshot& page);
std::string HighlightedName();
// The name on list row 1..5 of the shown page, without the trailing blanks.
std::string ListedName(int listRow);

}  // namespace viewer_run
