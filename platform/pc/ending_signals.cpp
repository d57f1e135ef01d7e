#include "platform/pc/ending_signals.h"

#include <csignal>

namespace pc {

const std::vector<int>& CrashSignals() {
  static const std::vector<int> crashes{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
  return crashes;
}

const std::vector<int>& EndRequestSignals() {
  static const std::vector<int> requests = [] {
    std::vector<int> numbers{SIGHUP,  SIGINT,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                             SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR};
#ifdef SIGSTKFLT
    numbers.push_back(SIGSTKFLT);
#endif
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) numbers.push_back(number);
    return numbers;
  }();
  return requests;
}

}  // namespace pc
