#include "render/workers.h"

#include <linux/futex.h>
#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace render {
namespace {

constexpr int kProgressMilliseconds = 100;

// In memory the workers share with this process.
struct Shared {
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};
  // Threads at work in the batch: a worker's own until it finds the queue empty, and its helpers'.
  std::atomic<int> busy{0};
};
static_assert(std::atomic<size_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

// The threads at work that spare cores are counted from: this process's, or in a worker the batch's.
std::atomic<int> busyHere{1};
std::atomic<int>* busy = &busyHere;

int Cores() {
  static const int cores = UsableCores();
  return cores;
}

// Wakes the threads waiting for a spare core: the count of threads at work went down.
void WakeAwaiting() { syscall(SYS_futex, busy, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0); }
static_assert(sizeof(std::atomic<int>) == sizeof(int));

// In a worker, the pipe that reads as closed once every worker is started; -1 once it has.
int startedReadEnd = -1;

void WorkOn(Shared& shared, const std::vector<size_t>& order, const Work& work, Report* reports) {
  for (size_t next; (next = shared.next.fetch_add(1)) < order.size();) {
    size_t job = order[next];
    reports[job].outcome = Outcome::Taken;
    work(job, reports[job]);
    shared.done.fetch_add(1);
  }
  shared.busy.fetch_sub(1);
  WakeAwaiting();
}

void RunHere(const std::vector<size_t>& order, const Work& work, const Progress& progress, Report* reports) {
  for (size_t done = 0; done < order.size(); ++done) {
    work(order[done], reports[order[done]]);
    progress(done + 1);
  }
}

}  // namespace

void RunJobs(const std::vector<size_t>& order, int workers, const Work& work, const Progress& progress,
             Report* reports) {
  size_t count = order.size();
  workers = int(std::min<size_t>(size_t(std::max(workers, 1)), count));
  if (workers <= 1) return RunHere(order, work, progress, reports);

  size_t bytes = sizeof(Shared) + count * sizeof(Report);
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return RunHere(order, work, progress, reports);
  auto* shared = new (memory) Shared;
  shared->busy = workers;
  busy = &shared->busy;
  auto* sharedReports = new (static_cast<char*>(memory) + sizeof(Shared)) Report[count];

  // Each worker holds the write end of this pipe: it reads as closed once the last one is gone.
  int gone[2];
  if (pipe(gone) != 0) gone[0] = gone[1] = -1;
  // And the write end of this one, until it has started them all (see AwaitEveryWorker).
  int started[2];
  if (pipe(started) != 0) started[0] = started[1] = -1;
  std::fflush(nullptr);  // nothing buffered is written twice
  std::vector<pid_t> children;
  pid_t self = getpid();
  for (int i = 0; i < workers; ++i) {
    pid_t pid = fork();
    if (pid == 0) {
      // A worker ends with this process, whatever ends it (SIGKILL too), by SIGTERM: as a signal
      // it can catch, it lets the worker tidy up first.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != self) raise(SIGTERM);
      close(gone[0]);
      close(started[1]);
      startedReadEnd = started[0];
      WorkOn(*shared, order, work, sharedReports);
      std::fflush(nullptr);
      _exit(0);
    }
    if (pid > 0) children.push_back(pid);
  }
  close(gone[1]);
  // Workers that could not be started draw nothing; without any this process does the work itself.
  shared->busy.fetch_sub(workers - int(children.size()));
  close(started[1]);
  close(started[0]);
  if (children.empty()) {
    shared->busy = 1;
    WorkOn(*shared, order, work, sharedReports);
  }
  pollfd watch{gone[0], POLLIN, 0};
  while (!children.empty() && gone[0] >= 0) {
    progress(shared->done.load());
    if (poll(&watch, 1, kProgressMilliseconds) > 0) break;
  }
  for (pid_t child : children) waitpid(child, nullptr, 0);
  close(gone[0]);
  progress(shared->done.load());
  for (size_t job = 0; job < count; ++job) {
    reports[job] = sharedReports[job];
    if (reports[job].outcome == Outcome::Taken || reports[job].outcome == Outcome::Pending) {
      reports[job].outcome = Outcome::Failed;
      std::snprintf(reports[job].message, sizeof reports[job].message, "the worker drawing it stopped");
    }
  }
  busy = &busyHere;
  munmap(memory, bytes);
}

void AwaitEveryWorker() {
  if (startedReadEnd < 0) return;
  char none;
  while (read(startedReadEnd, &none, 1) < 0 && errno == EINTR) {
  }
  close(startedReadEnd);
  startedReadEnd = -1;
}

bool TakeSpareCore() {
  for (int now = busy->load(); now < Cores();)
    if (busy->compare_exchange_weak(now, now + 1)) return true;
  return false;
}

void GiveBackCore() {
  busy->fetch_sub(1);
  WakeAwaiting();
}

void AwaitSpareCore() {
  constexpr timespec kLongest{0, 5'000'000};  // should a wake-up be missed
  int now = busy->load();
  if (now >= Cores()) syscall(SYS_futex, busy, FUTEX_WAIT, now, &kLongest, nullptr, 0);
}

int UsableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
  return int(std::max(sysconf(_SC_NPROCESSORS_ONLN), 1L));
}

}  // namespace render
