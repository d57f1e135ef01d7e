// The headless script parser, and the steps it accepts played against a machine.
#include "platform/bios/keyboard.h"
#include "platform/display/headless/headless.h"
#include "platform/run/run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<headless::Step> steps;
  std::string error;
  if (!headless::ParseScript(std::string(reinterpret_cast<const char*>(data), size), steps, error)) return 0;
  // Shots would land in the working directory: a script of no more than its input steps is played.
  std::erase_if(steps, [](const headless::Step& step) { return step.kind == headless::Step::Shot; });
  headless::Display display(std::move(steps), "");
  pc::Config config;
  config.virtualTime = true;
  run::RunOn(display, config, [] {
    for (;;) bios::ReadKey();
  });
  return 0;
}
