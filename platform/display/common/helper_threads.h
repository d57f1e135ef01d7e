#pragma once
// Threads that help the calling thread through work it shares out in pieces (the PNG encoder's
// deflate pieces), each as a spare core comes free. They are kept from one run to the next, parked
// in between, so that what a thread holds (deflate state, buffers) serves every picture of the
// process and no thread is started per picture.
#include <cstddef>
#include <functional>

namespace display {

// Cores for threads beyond the caller's, asked for while the work goes on, so that cores which come
// free meanwhile (other work ending) join in: `take` gives one when there is one, and each one
// given is given back; `await`, when there is one, returns once a core may have come free (or
// after a while), else they are asked for again every 200 microseconds.
struct SpareCores {
  std::function<bool()> take;
  std::function<void()> giveBack;
  std::function<void()> await;
};

// Runs `work` on the calling thread and on up to `helpers` helper threads, each once it has a spare
// core and while `left()` tells that pieces are left to take; returns when every run has returned.
// `work` takes pieces until none is left; `left` is asked under a lock, from any of the threads.
void RunWithHelpers(const std::function<void()>& work, const std::function<bool()>& left, size_t helpers,
                    const SpareCores& spare);

}  // namespace display
