#include "platform/display/common/helper_threads.h"

#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <system_error>
#include <thread>

namespace display {
namespace {

// How often a helper waiting for a spare core asks again.
constexpr std::chrono::microseconds kCorePoll{200};

struct Run {
  const std::function<void()>& work;
  const std::function<bool()>& left;
  const SpareCores& spare;
  size_t helpers;      // that may join
  size_t running = 0;  // helpers in `work`
};

class Pool {
 public:
  void Share(Run& run) {
    {
      std::lock_guard lock(mutex_);
      run_ = &run;
      StartOneIfNoneIdle(run);
    }
    wake_.notify_all();
    run.work();
    std::unique_lock lock(mutex_);
    run_ = nullptr;  // no helper joins now
    finished_.wait(lock, [&] { return run.running == 0; });
  }

 private:
  // A helper is started only when every one there is at work, so that there is always one to ask
  // for the next spare core: a thread that never gets one would cost its start and its stack's
  // pages for nothing, and one that does builds its deflate state, so the fewer the better.
  // Helpers take no signal: one sent to the process goes to a thread of the program's own, whose
  // handler may count on what that thread holds (signals it blocks while it makes or moves a file).
  void StartOneIfNoneIdle(const Run& run) {
    if (idle_ > 0 || threads_ >= run.helpers) return;
    sigset_t all, kept;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &kept);  // a new thread starts with the mask of the one starting it
    try {
      std::thread([this] { Help(); }).detach();
      ++threads_;
      ++idle_;
    } catch (const std::system_error&) {
      // the threads there are share the work
    }
    pthread_sigmask(SIG_SETMASK, &kept, nullptr);
  }

  void Help() {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (!run_ || run_->running >= run_->helpers || !run_->left() || asking_) {
        wake_.wait(lock);
        continue;
      }
      // One helper at a time asks for a core, the others wait for it to get one.
      asking_ = true;
      bool given = run_->spare.take();
      if (!given && run_->spare.await) {
        std::function<void()> await = run_->spare.await;  // the run may end meanwhile
        lock.unlock();
        await();
        lock.lock();
      } else if (!given) {
        wake_.wait_for(lock, kCorePoll);
      }
      asking_ = false;
      if (given) {
        Run& run = *run_;
        ++run.running;
        --idle_;
        StartOneIfNoneIdle(run);
        lock.unlock();
        wake_.notify_all();  // the next helper asks
        run.work();
        run.spare.giveBack();
        lock.lock();
        ++idle_;
        if (--run.running == 0) finished_.notify_all();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  Run* run_ = nullptr;
  size_t threads_ = 0;
  size_t idle_ = 0;  // helpers not in `work`
  bool asking_ = false;  // a helper is asking for a spare core
};

// This process's pool. Threads do not cross a fork, so a child starts a pool of its own; a pool
// is never destroyed, as its threads stay parked in it until the process ends.
Pool& ThisProcessPool() {
  static std::mutex guard;
  static pid_t owner = 0;
  static Pool* pool = nullptr;
  std::lock_guard lock(guard);
  if (owner != getpid()) {
    pool = new Pool;
    owner = getpid();
  }
  return *pool;
}

}  // namespace

void RunWithHelpers(const std::function<void()>& work, const std::function<bool()>& left, size_t helpers,
                    const SpareCores& spare) {
  if (helpers == 0 || !spare.take) return work();
  Run run{work, left, spare, helpers};
  ThisProcessPool().Share(run);
}

}  // namespace display
