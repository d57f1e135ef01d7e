/*
 * Keeps one terminal line on standard error up to date while a batch runs. Show limits the redraws
 * and hands the elapsed time to Text, which composes the bar, the count, the rate and the time
 * left. Clear wipes the line only if one has been drawn since the last wipe.
 */
#include "render/progress_bar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

namespace render {
namespace {

constexpr auto kRedrawPause = std::chrono::milliseconds(100);
constexpr int kBarCells = 24;
constexpr int kDefaultWidth = 80;

int TerminalWidth() {
  winsize size{};
  return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : kDefaultWidth;
}

std::string Clock(double seconds) {
  long whole = std::lround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace

// The last drawing is set one pause back, so the first Show draws at once.
ProgressBar::ProgressBar(size_t total, bool shown)
    : total_(total), shown_(shown), start_(std::chrono::steady_clock::now()), lastDrawn_(start_ - kRedrawPause) {}

std::string ProgressBar::Text(size_t done, size_t total, double seconds, int width) {
  // 5 of 10 files fill 12 of the 24 cells; an empty batch shows a full bar. `done` must not exceed
  // `total`, or the count of dots turns negative.
  int filled = total ? int(done * kBarCells / total) : kBarCells;
  std::string text = "[" + std::string(size_t(filled), '#') + std::string(size_t(kBarCells - filled), '.') + "] ";
  text += std::to_string(done) + "/" + std::to_string(total) + " files";
  if (done > 0 && seconds > 0) {
    double rate = double(done) / seconds;
    char perSecond[32];
    std::snprintf(perSecond, sizeof perSecond, "  %.0f files/s", rate);
    text += perSecond;
    text += "  " + Clock(double(total - done) / rate) + " left";
  }
  // The last column stays free: a wrapped line could not be overwritten by the carriage return.
  if (width > 1 && text.size() >= size_t(width)) text.resize(size_t(width - 1));
  return text;
}

void ProgressBar::Show(size_t done) {
  if (!shown_) return;
  auto now = std::chrono::steady_clock::now();
  if (now - lastDrawn_ < kRedrawPause && done < total_) return;
  lastDrawn_ = now;
  double seconds = std::chrono::duration<double>(now - start_).count();
  std::fprintf(stderr, "\r%s\x1b[K", Text(done, total_, seconds, TerminalWidth()).c_str());
  std::fflush(stderr);
  drawn_ = true;
}

void ProgressBar::Clear() {
  if (!drawn_) return;
  std::fprintf(stderr, "\r\x1b[K");
  std::fflush(stderr);
  drawn_ = false;
}

}  // namespace render
