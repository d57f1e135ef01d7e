// The terminal backend end to end in a real terminal emulator: the probe programs run in a tmux
// pane of a fixed size, keys and SGR mouse reports come through tmux, and the pane's characters
// and colours must be those of the headless text dump of the same session. The terminal's
// settings and modes must be as before once the program has ended, however it ended.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/tty/detail/screen_writer.h"
#include "platform/vga/attribute_controller.h"
#include "platform/vga/dac.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/sauce_fixture.h"

namespace tty {
namespace {

using Clock = std::chrono::steady_clock;

std::string Quote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A shell command's standard output.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
  pclose(pipe);
  return out;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Await(const std::function<bool()>& condition, double seconds = 20) {
  auto giveUp = Clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (Clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// One cell of the pane: its character and colours as tmux reports them ("2;R;G;B", "5;N", or
// "default").
struct PaneCell {
  std::string glyph, foreground = "default", background = "default";
};
using Pane = std::vector<std::vector<PaneCell>>;

void ApplySgr(const std::string& parameters, PaneCell& pen) {
  std::vector<std::string> p;
  std::stringstream fields(parameters);
  for (std::string field; std::getline(fields, field, ';');) p.push_back(field);
  if (p.empty()) p.push_back("0");
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i] == "0" || p[i].empty()) {
      pen.foreground = pen.background = "default";
    } else if (p[i] == "39") {
      pen.foreground = "default";
    } else if (p[i] == "49") {
      pen.background = "default";
    } else if ((p[i] == "38" || p[i] == "48") && i + 1 < p.size()) {
      std::string& target = p[i] == "38" ? pen.foreground : pen.background;
      size_t count = p[i + 1] == "2" ? 4 : 2;
      if (i + count >= p.size()) return;
      target = p[i + 1];
      for (size_t k = 2; k <= count; ++k) target += ";" + p[i + k];
      i += count;
    }
  }
}

// capture-pane -e output as cells (tmux sends only the colour changes, across line ends too).
Pane ParseCapture(const std::string& text) {
  Pane pane;
  std::stringstream lines(text);
  PaneCell pen;
  for (std::string line; std::getline(lines, line);) {
    std::vector<PaneCell> row;
    for (size_t i = 0; i < line.size();) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        size_t end = line.find_first_of("ABCDEFGHJKSTfhlm", i + 2);
        if (end == std::string::npos) break;
        if (line[end] == 'm') ApplySgr(line.substr(i + 2, end - i - 2), pen);
        i = end + 1;
        continue;
      }
      uint8_t lead = uint8_t(line[i]);
      size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      PaneCell cell = pen;
      cell.glyph = line.substr(i, length);
      row.push_back(cell);
      i += length;
    }
    pane.push_back(row);
  }
  return pane;
}

// The colour the default palette shows for an attribute colour, as tmux reports it.
std::string Reported(uint8_t colour, ColourDepth depth) {
  uint32_t shown = vga::dac::Shown(vga::attribute_controller::DacIndex(colour));
  if (depth == ColourDepth::Palette256) return "5;" + std::to_string(Nearest256(shown));
  uint8_t rgb[4];
  std::memcpy(rgb, &shown, 4);
  return "2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" + std::to_string(rgb[2]);
}

// The cells where the pane differs from a headless text dump (colours from the default palette,
// blink off); the cell under the mouse pointer, when given, shows its colours swapped, and a row
// left out, when given, counts not at all.
std::vector<std::string> Differences(const Pane& pane, const std::string& dump, ColourDepth depth,
                                     int pointerColumn = -1, int pointerRow = -1, int skippedRow = -1) {
  std::vector<std::string> glyphRows, attributeRows;
  std::stringstream lines(dump);
  bool attributes = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) {
      attributes = true;
      continue;
    }
    (attributes ? attributeRows : glyphRows).push_back(line);
  }
  std::vector<std::string> differences;
  auto differ = [&](int row, int column, const std::string& what) {
    if (differences.size() < 10)
      differences.push_back("row " + std::to_string(row + 1) + " column " + std::to_string(column + 1) + ": " + what);
    else if (differences.size() == 10)
      differences.push_back("...");
  };
  for (size_t row = 0; row < glyphRows.size() && row < attributeRows.size(); ++row) {
    if (int(row) == skippedRow) continue;
    Pane expected = ParseCapture(glyphRows[row]);
    for (size_t column = 0; column < expected[0].size(); ++column) {
      const std::string& glyph = expected[0][column].glyph;
      if (row >= pane.size() || column >= pane[row].size()) {
        differ(int(row), int(column), "missing");
        continue;
      }
      const PaneCell& cell = pane[row][column];
      uint8_t attribute = uint8_t(std::stoi(attributeRows[row].substr(column * 2, 2), nullptr, 16));
      std::string foreground = Reported(attribute & 0x0F, depth), background = Reported((attribute >> 4) & 7, depth);
      if (int(column) == pointerColumn && int(row) == pointerRow) std::swap(foreground, background);
      bool blank = glyph == " " || glyph == "\u00a0";
      if (cell.glyph != glyph) differ(int(row), int(column), "'" + cell.glyph + "' instead of '" + glyph + "'");
      if (!blank && cell.foreground != foreground) differ(int(row), int(column), "foreground " + cell.foreground + " instead of " + foreground);
      if (glyph != "\u2588" && cell.background != background)
        differ(int(row), int(column), "background " + cell.background + " instead of " + background);
    }
  }
  return differences;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + "\n";
  return joined;
}

class TmuxTerminalTest : public testing_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    if (Output("command -v tmux").empty()) GTEST_SKIP() << "no tmux to run a terminal in";
  }
  void TearDown() override {
    if (!socket_.empty()) Tmux("kill-server");
  }

  std::string Tmux(const std::string& arguments) const {
    return Output("tmux -L " + socket_ + " -f /dev/null " + arguments + " 2>/dev/null");
  }

  // Starts `program` in a pane of that size from `directory`. The pane's shell notes the
  // terminal's settings before and after it, its process id and its exit status; it ignores
  // Ctrl+C itself, so that it outlives a Ctrl+C that ends the program, and whatever `traps_`
  // adds (the program inherits what it ignores).
  void Start(const std::string& program, const std::string& environment, int columns = 80, int rows = 25,
             const std::string& directory = "") {
    // A server of its own each time: one just killed may still be going away.
    socket_ = "brisen-tty-" + std::to_string(getpid()) + "-" + std::to_string(++sessions_);
    const std::string& d = dir.path();
    for (const char* note : {"/before", "/after", "/pid", "/status"}) std::remove((d + note).c_str());
    std::string inside = "trap '' INT; " + traps_ + (directory.empty() ? "" : "cd " + Quote(directory) + " && ") + "stty -a > " + d +
                         "/before; env -u DISPLAY -u WAYLAND_DISPLAY BRISEN_DISPLAY=terminal SDL_AUDIODRIVER=dummy "
                         "ASAN_OPTIONS=detect_leaks=0 " + environment + " " + Quote(program) + " & echo $! > " + d +
                         "/pid; wait $!; echo $? > " + d + "/status; stty -a > " + d + "/after; sleep 600";
    Tmux("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " + Quote("sh -c " + Quote(inside)));
    ASSERT_TRUE(Await([&] { return !ReadFile(d + "/pid").empty(); })) << "the pane did not start";
    pid_ = std::stoi(ReadFile(d + "/pid"));
  }

  std::string Screen() const { return Tmux("capture-pane -p"); }
  // The screen and the lines scrolled off it.
  std::string History() const { return Tmux("capture-pane -p -S -"); }
  Pane ColouredScreen() const { return ParseCapture(Tmux("capture-pane -p -e -N")); }
  std::string Flag(const std::string& name) const { return Tmux("display -p '#{" + name + "}'"); }
  bool ScreenShows(const std::string& text, double seconds = 20) const {
    return Await([&] { return Screen().find(text) != std::string::npos; }, seconds);
  }

  // The headless run of the same program: its text dump at the end of the script.
  std::string HeadlessDump(const std::string& program, const std::string& script) {
    dir.Write("headless/session.script", script);
    std::string run = "cd " + Quote(dir.path()) + " && BRISEN_DISPLAY=headless BRISEN_SCRIPT=headless/session.script " +
                      Quote(program) + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(run.c_str()), 0);
    return ReadFile(dir.path() + "/headless/expected.txt");
  }

  // The program has ended and the terminal is as it was before it started.
  void ExpectTerminalGivenBack() {
    ASSERT_TRUE(Await([&] { return !ReadFile(dir.path() + "/after").empty(); })) << "the program did not end";
    EXPECT_EQ(ReadFile(dir.path() + "/after"), ReadFile(dir.path() + "/before")) << "stty -a";
    EXPECT_EQ(Flag("alternate_on"), "0\n");
    EXPECT_EQ(Flag("cursor_flag"), "1\n");
    EXPECT_EQ(Flag("mouse_any_flag"), "0\n");
    EXPECT_EQ(Flag("wrap_flag"), "1\n");
    EXPECT_EQ(Flag("pane_title"), Output("hostname")) << "the terminal's own title";
  }

  // The differences from the dump once the pane has caught up with the program (at most 10 s).
  std::string AwaitScreen(const std::string& dump, ColourDepth depth, int pointerColumn, int pointerRow,
                          int skippedRow = -1) const {
    std::string differences;
    Await([&] {
      differences = Joined(Differences(ColouredScreen(), dump, depth, pointerColumn, pointerRow, skippedRow));
      return differences.empty();
    }, 10);
    return differences;
  }

  int ExitStatus() const { return std::stoi(ReadFile(dir.path() + "/status")); }

  // The program's state letter in /proc: R or S running, T stopped; empty once it has gone.
  std::string ProcessState() const {
    std::string stat = ReadFile("/proc/" + std::to_string(pid_) + "/stat");
    size_t name = stat.rfind(')');
    return name == std::string::npos || name + 2 >= stat.size() ? "" : stat.substr(name + 2, 1);
  }

  testing_support::TempDir dir;
  std::string traps_;
  std::string socket_;
  int pid_ = 0;
  static inline int sessions_ = 0;
};

const char kProbeScreen[] = "BrisenView window probe";

// Keys typed, function and cursor keys, Shift+Tab, Alt+X and a click reported in SGR form.
TEST_F(TmuxTerminalTest, TheProbeInAPaneShowsTheHeadlessScreenInBothColourDepths) {
  std::string expected = HeadlessDump(WINDOW_PROBE,
                                      "type \"Brisen 94\"\nkey F1\nkey Shift+Tab\nkey Up\nkey Alt+X\n"
                                      "click 10 5 left\nwait 0.5\nshot expected\n");
  ASSERT_FALSE(expected.empty());
  for (ColourDepth depth : {ColourDepth::TrueColour, ColourDepth::Palette256}) {
    SCOPED_TRACE(depth == ColourDepth::TrueColour ? "24-bit colour" : "256 colours");
    Start(WINDOW_PROBE, depth == ColourDepth::TrueColour ? "COLORTERM=truecolor" : "COLORTERM= TERM=screen-256color");
    ASSERT_TRUE(ScreenShows(kProbeScreen));
    EXPECT_EQ(Flag("alternate_on"), "1\n");
    Tmux("send-keys -l 'Brisen 94'");
    Tmux("send-keys F1 BTab Up M-x");
    Tmux("send-keys -H 1b 5b 3c 30 3b 31 30 3b 35 4d 1b 5b 3c 30 3b 31 30 3b 35 6d");  // ESC[<0;10;5M ESC[<0;10;5m
    ASSERT_TRUE(ScreenShows("left presses 1")) << Screen();
    EXPECT_EQ(AwaitScreen(expected, depth, 9, 4), "");

    Tmux("send-keys Escape");
    ExpectTerminalGivenBack();
    EXPECT_EQ(ExitStatus(), 0);
    // The last screen stays on the terminal.
    EXPECT_NE(Screen().find("left presses 1"), std::string::npos) << Screen();
    Tmux("kill-server");
  }
}

// More keys at once than the BIOS buffer holds (15): the terminal hands them on as they are taken.
TEST_F(TmuxTerminalTest, APasteLongerThanTheKeyboardBufferArrivesWhole) {
  Start(WINDOW_PROBE, "COLORTERM=truecolor");
  ASSERT_TRUE(ScreenShows(kProbeScreen));
  const std::string pasted = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
  Tmux("send-keys -l " + pasted);
  EXPECT_TRUE(ScreenShows("  " + pasted + "\n", 10)) << Screen();
  Tmux("send-keys Escape");
  ExpectTerminalGivenBack();
}

TEST_F(TmuxTerminalTest, ATerminalTooSmallShowsAMessageUntilItIsLargeEnoughAgain) {
  std::string expected = HeadlessDump(WINDOW_PROBE, "type \"ok\"\nwait 0.5\nshot expected\n");
  Start(WINDOW_PROBE, "COLORTERM=truecolor");
  ASSERT_TRUE(ScreenShows(kProbeScreen));
  Tmux("resize-window -x 60 -y 20");
  ASSERT_TRUE(ScreenShows("The terminal is too small.")) << Screen();
  EXPECT_NE(Screen().find("brisen-window-probe needs 80x25, this one is 60x20."), std::string::npos) << Screen();
  Tmux("send-keys ok");  // the program goes on meanwhile
  Tmux("resize-window -x 80 -y 25");
  ASSERT_TRUE(ScreenShows(kProbeScreen));
  EXPECT_EQ(AwaitScreen(expected, ColourDepth::TrueColour, 40, 12), "");
  // Ctrl+L draws everything anew, over whatever else wrote to the terminal.
  std::string tty = Tmux("display -p '#{pane_tty}'");
  tty.pop_back();
  Output("printf '\\033[10;10Hgarbage' > " + tty);
  ASSERT_TRUE(ScreenShows("garbage"));
  Tmux("send-keys C-l");
  ASSERT_TRUE(Await([&] { return Screen().find("garbage") == std::string::npos; })) << Screen();
  EXPECT_EQ(AwaitScreen(expected, ColourDepth::TrueColour, 40, 12), "");
  Tmux("send-keys Escape");
  ExpectTerminalGivenBack();
}

// A pane larger than the screen shows the border colour (black) beyond it, not the terminal's
// own background; after Ctrl+C the last screen stays as the program drew it, without the pointer.
TEST_F(TmuxTerminalTest, TheMarginTakesTheBorderColourAndTheLastScreenLeavesThePointerOut) {
  std::string expected = HeadlessDump(WINDOW_PROBE, "wait 0.5\nshot expected\n");
  Start(WINDOW_PROBE, "COLORTERM=truecolor", 90, 30);
  ASSERT_TRUE(ScreenShows(kProbeScreen));
  EXPECT_EQ(AwaitScreen(expected, ColourDepth::TrueColour, 40, 12), "");
  Pane pane = ColouredScreen();
  const std::string black = Reported(0, ColourDepth::TrueColour);
  for (auto [column, row] : {std::pair{80, 0}, std::pair{89, 12}, std::pair{0, 25}, std::pair{89, 29}}) {
    ASSERT_LT(size_t(row), pane.size());
    ASSERT_LT(size_t(column), pane[size_t(row)].size()) << "row " << row;
    EXPECT_EQ(pane[size_t(row)][size_t(column)].background, black) << "column " << column << " row " << row;
  }
  Tmux("send-keys C-c");
  ExpectTerminalGivenBack();
  Pane left = ColouredScreen();
  auto top = std::find_if(left.begin(), left.end(), [](const std::vector<PaneCell>& row) {
    std::string text;
    for (const PaneCell& cell : row) text += cell.glyph;
    return text.find(kProbeScreen) != std::string::npos;
  });
  ASSERT_NE(top, left.end()) << Screen();
  EXPECT_EQ(Joined(Differences(Pane(top, left.end()), expected, ColourDepth::TrueColour)), "");
}

// Ctrl+C, SIGTERM, a hang-up (the ssh connection gone) and every other signal that asks for the
// end end the program through the harness, its shutdown hooks and 128 + the signal; a crash
// signal ends it as it would, without them. The terminal comes back every time. SIGQUIT arrives ignored, as the
// pane's shell starts the program in the background, and ends it all the same.
TEST_F(TmuxTerminalTest, TheTerminalIsGivenBackAfterEveryEndingSignalAndACrash) {
  for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGPIPE, SIGALRM, SIGSEGV}) {
    SCOPED_TRACE(strsignal(number));
    Start(WINDOW_PROBE, "COLORTERM=truecolor");
    ASSERT_TRUE(ScreenShows(kProbeScreen));
    if (number == SIGINT)
      Tmux("send-keys C-c");
    else
      kill(pid_, number);
    ExpectTerminalGivenBack();
    if (number == SIGSEGV) {  // its status is the sanitizer's in a sanitizer build
      EXPECT_EQ(History().find("probe: shut down"), std::string::npos) << History();
    } else {
      EXPECT_EQ(ExitStatus(), 128 + number);
      EXPECT_NE(History().find("probe: shut down"), std::string::npos) << History();
    }
    Tmux("kill-server");
  }
}

// Under nohup a hang-up signal is ignored and the program goes on in the terminal, taking keys;
// once the terminal itself is gone (its reads find the end, its writes fail), the program ends
// as after a hang-up, through its shutdown hooks.
TEST_F(TmuxTerminalTest, WithHangUpsIgnoredTheProgramEndsWhenTheTerminalIsGone) {
  traps_ = "trap '' HUP; ";
  dir.Write("probe-out", "");
  Start(WINDOW_PROBE, "COLORTERM=truecolor sh -c " + Quote("exec \"$0\" > " + Quote(dir.path() + "/probe-out")));
  ASSERT_TRUE(ScreenShows(kProbeScreen));
  kill(pid_, SIGHUP);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Tmux("send-keys x");
  EXPECT_TRUE(ScreenShows("2D:78")) << Screen();
  EXPECT_EQ(Flag("alternate_on"), "1\n");

  std::string shell = Flag("pane_pid");
  Tmux("kill-server");
  socket_.clear();
  EXPECT_TRUE(Await([&] { return !ReadFile(dir.path() + "/status").empty(); }, 10)) << "the program did not end";
  kill(-std::stoi(shell), SIGKILL);  // the pane's shell and its sleep, which outlive the hang-up too
  if (ReadFile(dir.path() + "/status").empty()) kill(pid_, SIGKILL);
  EXPECT_EQ(ReadFile(dir.path() + "/status"), "129\n");
  EXPECT_EQ(ReadFile(dir.path() + "/probe-out"), "probe: shut down\n");
}

// As a tmux pane's shell starts it, the kernel does not stop the program (its process group is
// orphaned) and it runs on unseen; as a job-control shell's foreground job it stops.
TEST_F(TmuxTerminalTest, CtrlZGivesTheTerminalBackAndResumingTakesItAndRedraws) {
  for (bool foregroundJob : {false, true}) {
    SCOPED_TRACE(foregroundJob ? "a foreground job" : "started by the pane's shell");
    Start(WINDOW_PROBE, "COLORTERM=truecolor " + (foregroundJob ? Quote(FOREGROUND_JOB) : ""));
    ASSERT_TRUE(ScreenShows(kProbeScreen));
    std::string tty = Tmux("display -p '#{pane_tty}'");
    tty.pop_back();
    kill(pid_, SIGTSTP);
    ASSERT_TRUE(Await([&] { return Flag("alternate_on") == "0\n"; }));
    EXPECT_EQ(Output("stty -a -F " + tty), ReadFile(dir.path() + "/before"));
    EXPECT_EQ(Flag("mouse_any_flag"), "0\n");
    if (foregroundJob) {
      EXPECT_TRUE(Await([&] { return ProcessState() == "T"; }, 5));
    }
    kill(pid_, SIGCONT);
    ASSERT_TRUE(Await([&] { return Flag("alternate_on") == "1\n"; }));
    ASSERT_TRUE(ScreenShows(kProbeScreen));
    Tmux("send-keys x");
    ASSERT_TRUE(ScreenShows("2D:78"));
    Tmux("send-keys Escape");
    ExpectTerminalGivenBack();
    Tmux("kill-server");
  }
}

// Ctrl+Z and resumes sent back to back: whatever the sequence, when its last signal is a SIGCONT
// the program runs on, draws its screen anew (over what else was written to the terminal
// meanwhile) and takes keys. A pair's resume comes a little later each time, so that it meets
// every step of the stop.
TEST_F(TmuxTerminalTest, AfterAnyStormOfCtrlZAndResumesThatEndsOnAResumeTheProgramRuns) {
  Start(WINDOW_PROBE, "COLORTERM=truecolor " + Quote(FOREGROUND_JOB));
  ASSERT_TRUE(ScreenShows(kProbeScreen));
  std::string tty = Tmux("display -p '#{pane_tty}'");
  tty.pop_back();
  struct Case {
    const char* what;
    std::vector<int> signals;
    int pairs;  // then this many pairs of a stop and a resume, each looked at
  } cases[] = {
      {"one resume", {SIGCONT}, 0},
      {"two stops and a resume", {SIGTSTP, SIGTSTP, SIGCONT}, 0},
      {"a stop and two resumes", {SIGTSTP, SIGCONT, SIGCONT}, 0},
      {"pairs", {SIGTSTP, SIGCONT, SIGTSTP, SIGCONT}, 100},
  };
  int keys = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Output("printf '\\033[12;10Hgarbage' > " + tty);
    ASSERT_TRUE(ScreenShows("garbage"));
    for (int number : c.signals) kill(pid_, number);
    int stuck = 0;
    for (int pair = 0; pair < c.pairs; ++pair) {
      auto resume = Clock::now() + std::chrono::microseconds(pair * 3);
      kill(pid_, SIGTSTP);
      while (Clock::now() < resume) {
      }
      kill(pid_, SIGCONT);
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      if (ProcessState() != "T") continue;
      ++stuck;
      kill(pid_, SIGCONT);
    }
    EXPECT_EQ(stuck, 0) << "pairs that left it stopped";
    EXPECT_TRUE(Await([&] { return ProcessState() != "T" && Flag("alternate_on") == "1\n"; }, 5)) << "stopped";
    EXPECT_TRUE(Await([&] { return Screen().find("garbage") == std::string::npos; }, 5)) << Screen();
    if (ProcessState() == "T") kill(pid_, SIGCONT);  // on, for the next case
    Tmux("send-keys x");
    ++keys;
    EXPECT_TRUE(ScreenShows(std::string(size_t(keys), 'x'), 5)) << Screen();
  }
  Tmux("send-keys Escape");
  ExpectTerminalGivenBack();
  EXPECT_EQ(ExitStatus(), 0);
}

// Mode 13h as half blocks at 4:3 (66x50 dots in 80x25 cells, from column 8), and a click on the
// picture given to the driver in the mode's own text cells (40x25).
TEST_F(TmuxTerminalTest, AGraphicsModeIsDrawnInHalfBlocksAndTheMouseScaledBack) {
  Start(PICTURE_PROBE, "COLORTERM=truecolor PROBE_OUT=" + dir.path() + "/mouse");
  ASSERT_TRUE(ScreenShows("\u2580\u2580\u2580"));
  Pane pane = ColouredScreen();
  ASSERT_GE(pane.size(), 25u);
  auto cell = [&](int column, int row) {
    const PaneCell& c = pane[size_t(row)][size_t(column)];
    return c.glyph + " " + c.foreground + " " + c.background;
  };
  const std::string blue = "2;0;0;170", green = "2;0;170;0", red = "2;170;0;0", white = "2;255;255;255";
  EXPECT_EQ(cell(3, 10), "\u2580 2;0;0;0 2;0;0;0");
  EXPECT_EQ(cell(76, 10), "\u2580 2;0;0;0 2;0;0;0");
  EXPECT_EQ(cell(8, 0), "\u2580 " + blue + " " + blue);
  EXPECT_EQ(cell(70, 5), "\u2580 " + green + " " + green);
  EXPECT_EQ(cell(10, 12), "\u2580 " + blue + " " + red);
  EXPECT_EQ(cell(10, 24), "\u2580 " + red + " " + red);
  EXPECT_EQ(cell(70, 24), "\u2580 " + white + " " + white);

  Tmux("send-keys -H 1b 5b 3c 30 3b 34 31 3b 31 33 4d 1b 5b 3c 30 3b 34 31 3b 31 33 6d");  // ESC[<0;41;13M/m
  ExpectTerminalGivenBack();
  EXPECT_EQ(ReadFile(dir.path() + "/mouse"), "160,96\n");
}

#ifdef BRISENVIEW
// The viewer's file menu, driven the same way in the pane and headless. The title bar's glint runs
// on the clock, so its row (17) is left out.
TEST_F(TmuxTerminalTest, TheViewersMenuInAPaneFollowsTheKeysAsHeadless) {
  dir.Write("art/first.ans", "\x1b[1;33mfirst\x1b[0m\r\n");
  dir.Write("art/second.asc", "second\r\n");
  dir.Write("art/third.gif", "GIF87a");
  dir.Write("headless/session.script",
            "wait 10\nkey Down\nwait 1\nkey Down\nwait 1\nkey Space\nwait 1\nkey Right\nwait 1\nkey Right\nwait 1\n"
            "shot expected\n");
  std::string run = "cd " + Quote(dir.path() + "/art") + " && BRISEN_DISPLAY=headless BRISEN_SCRIPT=../headless/session.script " +
                    Quote(BRISENVIEW) + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0);
  std::string expected = ReadFile(dir.path() + "/headless/expected.txt");
  ASSERT_FALSE(expected.empty());

  Start(BRISENVIEW, "COLORTERM=truecolor", 80, 25, dir.path() + "/art");
  ASSERT_TRUE(ScreenShows("FIRST.ANS", 30)) << Screen();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  for (const char* key : {"Down", "Down", "Space", "Right", "Right"}) {
    Tmux(std::string("send-keys ") + key);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  // The viewer puts the mouse pointer in the top right corner at start.
  EXPECT_EQ(AwaitScreen(expected, ColourDepth::TrueColour, 79, 0, 16), "");
  Tmux("send-keys Escape");
  ExpectTerminalGivenBack();
  EXPECT_EQ(ExitStatus(), 0);
}

// The pane's title names the entry under the cursor by its real name, with its SAUCE credit where
// it has one; the wheel (SGR buttons 64 and 65) moves the cursor three entries a notch; at the end
// the terminal has its own title back.
TEST_F(TmuxTerminalTest, TheTitleNamesTheEntryAndTheWheelMovesTheCursor) {
  dir.Write("art/A.ANS", "a\r\n");
  dir.Write("art/very-long-name.ans", testing_support::WithSauce("piece\r\n", "Dawn", "Ink", "Brisen", "19960412"));
  const std::string dash = " \u2014 ";
  Start(BRISENVIEW, "COLORTERM=truecolor", 80, 25, dir.path() + "/art");
  ASSERT_TRUE(ScreenShows("VERY-L~1.ANS", 30)) << Screen();
  EXPECT_TRUE(Await([&] { return Flag("pane_title") == "." + dash + "brisenview\n"; })) << Flag("pane_title");
  Tmux("send-keys -H 1b 5b 3c 36 35 3b 31 30 3b 32 30 4d");  // ESC[<65;10;20M: a notch down
  EXPECT_TRUE(Await([&] {
    return Flag("pane_title") == "very-long-name.ans" + dash + "\u201CDawn\u201D by Ink / Brisen, 1996" + dash + "brisenview\n";
  })) << Flag("pane_title");
  Tmux("send-keys Up");
  EXPECT_TRUE(Await([&] { return Flag("pane_title") == "A.ANS" + dash + "brisenview\n"; })) << Flag("pane_title");
  Tmux("send-keys -H 1b 5b 3c 36 34 3b 31 30 3b 32 30 4d");  // ESC[<64;10;20M: a notch up
  EXPECT_TRUE(Await([&] { return Flag("pane_title") == "." + dash + "brisenview\n"; })) << Flag("pane_title");
  Tmux("send-keys Escape");
  ExpectTerminalGivenBack();
}

// A BEL in the art sounds the speaker: on the sound device when there is one, else as the bell.
TEST_F(TmuxTerminalTest, TheSpeakerRingsTheTerminalsBellOnlyWithoutASoundDevice) {
  dir.Write("art/BELL.ANS", "ring\x07 ring\r\n");
  std::string rang = dir.path() + "/rang";
  for (bool device : {false, true}) {
    SCOPED_TRACE(device ? "a sound device" : "none");
    Start(BRISENVIEW, std::string("SDL_AUDIODRIVER=") + (device ? "dummy" : "none"), 80, 25, dir.path() + "/art");
    Tmux("set-hook -g alert-bell " + Quote("run-shell " + Quote("touch " + rang)));
    ASSERT_TRUE(ScreenShows("BELL.ANS", 30)) << Screen();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Tmux("send-keys B");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Tmux("send-keys Enter");
    ASSERT_TRUE(ScreenShows("ring ring")) << Screen();
    EXPECT_EQ(Await([&] { return access(rang.c_str(), F_OK) == 0; }, 2), !device);
    std::remove(rang.c_str());
    Tmux("kill-server");
  }
}
#endif

}  // namespace
}  // namespace tty
