// What the viewer costs in a terminal: the share of one core that it takes in a tmux pane of 80x25
// over five seconds, in the file menu waiting for a key after its opening (below 1%), and while
// the screen saver draws its lines at 1024x768 as half blocks (below 5%).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
    pclose(pipe);
  }
  return out;
}

// User and system time of a process, in clock ticks.
long CpuTicks(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat{std::istreambuf_iterator<char>(in), {}};
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stol(field);
    if (i == 15) system = std::stol(field);
  }
  return user + system;
}

// Runs `program` in a fresh tmux server's pane; after `settle` seconds its processor time is taken,
// and the pane must then show `shown`.
void MeasureInTmux(benchmark::State& state, const std::string& program, int settle, const std::string& shown) {
  std::string tmux = "tmux -L brisen-idle-" + std::to_string(getpid()) + " -f /dev/null ";
  if (Output("command -v tmux").empty()) {
    state.SkipWithError("no tmux");
    return;
  }
  Output(tmux + "new-session -d -x 80 -y 25 -c " BRISEN_GALLERY " 'exec env -u DISPLAY -u WAYLAND_DISPLAY "
         "BRISEN_DISPLAY=terminal COLORTERM=truecolor SDL_AUDIODRIVER=dummy " + program + "'");
  int pid = std::atoi(Output(tmux + "display -p '#{pane_pid}'").c_str());
  std::this_thread::sleep_for(std::chrono::seconds(settle));
  constexpr double kSeconds = 5;
  for (auto _ : state) {
    long before = CpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
    long used = CpuTicks(pid) - before;
    state.counters["core%"] = 100.0 * double(used) / double(sysconf(_SC_CLK_TCK)) / kSeconds;
  }
  bool wasShown = Output(tmux + "capture-pane -p").find(shown) != std::string::npos;
  Output(tmux + "kill-server");
  if (!wasShown) state.SkipWithError(("the pane did not show " + shown).c_str());
}

// After the opening, the menu rolled in.
void FileMenuIdleInTmux(benchmark::State& state) { MeasureInTmux(state, BRISENVIEW, 8, "Files"); }
BENCHMARK(FileMenuIdleInTmux)->Iterations(1)->Unit(benchmark::kSecond);

// The saver's lines are half blocks, which a text screen has none of.
void ScreenSaverInTmux(benchmark::State& state) { MeasureInTmux(state, SAVER_PROBE, 3, "\u2580"); }
BENCHMARK(ScreenSaverInTmux)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
