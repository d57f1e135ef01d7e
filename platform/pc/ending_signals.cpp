/*
 * Builds each signal list once, at its first use, and compares a signal's current action with a
 * plain handler.
 */
#include "platform/pc/ending_signals.h"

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
    // In glibc these bounds are found at run time, so the range is walked instead of listed.
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) numbers.push_back(number);
    return numbers;
  }();
  return requests;
}

bool ActionIs(int number, sighandler_t handler) {
  struct sigaction now;
  // A null new action only queries. With SA_SIGINFO the handler is held in sa_sigaction, so
  // sa_handler is not compared.
  return sigaction(number, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) && now.sa_handler == handler;
}

}  // namespace pc
