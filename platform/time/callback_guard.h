#pragma once
// Work done inside a C library's callback (giflib's reads, libzip's source) that may throw, as
// serving the display does when the program is to end. Nothing may unwind through the library: what
// the work throws is held, the callback fails, and it is thrown again once the library has returned.
#include <exception>
#include <utility>

namespace timing {

class CallbackGuard {
 public:
  // Runs `work` unless a throw is held already; false when it did not run or threw.
  template <typename Work>
  bool Run(Work&& work) noexcept {
    if (held_) return false;
    try {
      std::forward<Work>(work)();
      return true;
    } catch (...) {
      held_ = std::current_exception();
      return false;
    }
  }
  bool Holds() const { return held_ != nullptr; }
  // Once the library has returned: throws what is held, once.
  void RethrowHeld() {
    if (held_) std::rethrow_exception(std::exchange(held_, nullptr));
  }

 private:
  std::exception_ptr held_;
};

}  // namespace timing
