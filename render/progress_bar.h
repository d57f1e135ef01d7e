#pragma once
// The progress bar of a batch on standard error: files done, files a second, time left.
#include <chrono>
#include <cstddef>
#include <string>

namespace render {

class ProgressBar {
 public:
  // shown: false draws nothing (not a terminal, or -q).
  ProgressBar(size_t total, bool shown);
  void Show(size_t done);  // redraws at most ten times a second, and at the last file
  void Clear();            // the bar's line emptied for what follows

  // The bar's text for `done` files after `seconds`, cut to `width` characters.
  static std::string Text(size_t done, size_t total, double seconds, int width);

 private:
  size_t total_;
  bool shown_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point start_, lastDrawn_;
};

}  // namespace render
