#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/bios/key_names.h"
#include "platform/bios/keyboard.h"
#include "platform/bios/mouse.h"
#include "platform/display/headless/headless.h"
#include "platform/pc/host_keys.h"
#include "platform/pc/pc.h"
#include "platform/sound/sound.h"

namespace headless {
namespace {

// A script that ends on a click keeps the run going this long for the program to read it.
constexpr timing::Micros kClickGrace = 1'000'000;
constexpr int kMixChunk = 4096;

timing::Micros ToMicros(double seconds) { return timing::Micros(std::llround(seconds * 1e6)); }

constexpr int kShotFailed = 2;

}  // namespace

Display::Display(std::vector<Step> steps, std::string shotsDir) : steps_(std::move(steps)), shots_(std::move(shotsDir)) {
  double seconds = 0;
  for (const Step& step : steps_) {
    if (step.kind == Step::Wait) seconds += step.seconds;
    due_.push_back(ToMicros(seconds));
  }
  end_ = ToMicros(seconds);
}

void Display::Pump() {
  PullMix();
  timing::Micros now = timing::Now();
  // After Ctrl+C or SIGTERM no further step runs, not even one due at this moment.
  while (next_ < steps_.size() && due_[next_] <= now && !host::EndRequested()) RunStep(steps_[next_++]);
}

std::optional<timing::Micros> Display::NextEventTime() const {
  if (next_ < steps_.size()) return due_[next_];
  timing::Micros now = timing::Now();
  if (now < end_) return end_;
  if (ClickAwaited()) return clickDeadline_;
  return std::nullopt;
}

// Only a shot looks at the picture, and keys and clicks (scripted steps, or ones not yet taken,
// on their way or in the buffer) may end what draws it; the script's end comes at the time of
// its last step.
timing::Micros Display::UnwatchedUntil() const {
  if (host::KeysWaiting() > 0 || !bios::BufferEmpty() || mouse::HostClickPending()) return 0;
  return NextEventTime().value_or(0);
}

void Display::InputStarved() {
  if (ScriptDone() && !ClickAwaited()) pc::End(0);
}

bool Display::ScriptDone() const {
  return next_ >= steps_.size() && host::KeysWaiting() == 0 && timing::Now() >= end_;
}

bool Display::ClickAwaited() const { return mouse::HostClickPending() && timing::Now() < clickDeadline_; }

void Display::RunStep(const Step& step) {
  switch (step.kind) {
    case Step::Wait:
      break;
    case Step::Key:
      host::TypeKey(*bios::KeyByName(step.text));
      break;
    case Step::Type:
      for (char c : step.text) host::TypeKey(*bios::KeyByName(std::string(1, c)));
      break;
    case Step::Move:
      mouse::HostMoveToCell(step.col - 1, step.row - 1);
      break;
    case Step::Click:
      mouse::HostMoveToCell(step.col - 1, step.row - 1);
      mouse::HostClick(step.button);
      clickDeadline_ = timing::Now() + kClickGrace;
      break;
    case Step::Shot:
      if (!Shoot(step.text)) {
        next_ = steps_.size();  // the rest of the script goes with the run
        pc::End(kShotFailed);
      }
      break;
  }
}

bool Display::Shoot(const std::string& name) {
  vga::Frame frame;
  vga::RenderFrame(frame);
  std::string dump = TextDump();
  std::string error;
  bool written = shots_.Write(name + ".png", [&](std::FILE* file) { return WritePng(frame, file); }, error) &&
                 shots_.Write(name + ".txt", [&](std::FILE* file) {
                   return std::fwrite(dump.data(), 1, dump.size(), file) == dump.size();
                 }, error);
  if (!written) std::fprintf(stderr, "headless: %s\n", error.c_str());
  return written;
}

int Display::PlayOnAfterEnd(int status) {
  try {
    for (; next_ < steps_.size(); ++next_) {
      timing::SleepUntil(due_[next_]);
      host::Service();  // honours Ctrl+C between steps of one moment too
      if (steps_[next_].kind == Step::Shot && !Shoot(steps_[next_].text)) return kShotFailed;
    }
  } catch (const pc::ProgramEnd&) {
    // Ctrl+C: nothing more is wanted.
  }
  return status;
}

// Nobody listens (unless a recording does), but the mix is pulled at the machine's pace so that
// sources run and can be checked.
void Display::PullMix() {
  int64_t target = timing::Now() * sound::kMixRate / 1'000'000;
  // Silence nobody records is not mixed: a wait of days would otherwise take hours.
  if (target < framesPulled_ || (sound::Silent() && !recorder_.Recording())) framesPulled_ = target;
  int16_t buffer[2 * kMixChunk];
  while (framesPulled_ < target) {
    int frames = int(std::min<int64_t>(target - framesPulled_, kMixChunk));
    sound::Mix(buffer, frames);
    recorder_.Append(buffer, frames);
    framesPulled_ += frames;
  }
}

}  // namespace headless
