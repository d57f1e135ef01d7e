// How soon the viewer is there: from exec to its window's first picture (the window is shown with
// its first frame drawn, so its map event marks it; needs DISPLAY, e.g. under xvfb-run), and from
// exec to its first keyboard poll headless (a run without a script ends there).
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::vector<std::string>& environment) {
  std::vector<std::string> variables = environment;
  for (char** e = environ; *e; ++e) variables.emplace_back(*e);  // the first setting of a name wins
  std::vector<char*> envp, argv{const_cast<char*>(BRISENVIEW), const_cast<char*>(BRISEN_GALLERY), nullptr};
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawn(&pid, BRISENVIEW, nullptr, nullptr, argv.data(), envp.data()) == 0 ? pid : -1;
}

void BM_ExecToFirstFrameInAWindow(benchmark::State& state) {
  Display* x = XOpenDisplay(nullptr);
  if (!x) return state.SkipWithError("no DISPLAY: run under xvfb-run");
  XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
  double total = 0;
  for (auto _ : state) {
    XSync(x, True);
    auto start = Clock::now();
    pid_t pid = Spawn({"BRISEN_DISPLAY=window", "SDL_AUDIODRIVER=dummy"});
    if (pid < 0) return state.SkipWithError("cannot start brisenview");
    for (XEvent event;;) {
      XNextEvent(x, &event);
      if (event.type == MapNotify) break;
    }
    total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  state.counters["ms"] = total / double(state.iterations());
  XCloseDisplay(x);
}
BENCHMARK(BM_ExecToFirstFrameInAWindow)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ExecToFirstPollHeadless(benchmark::State& state) {
  double total = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    pid_t pid = Spawn({"BRISEN_DISPLAY=headless"});
    if (pid < 0) return state.SkipWithError("cannot start brisenview");
    waitpid(pid, nullptr, 0);
    total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  state.counters["ms"] = total / double(state.iterations());
}
BENCHMARK(BM_ExecToFirstPollHeadless)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
