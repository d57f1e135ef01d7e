#include "platform/run/run.h"

namespace run {
namespace {

// A hook that itself ends the program (a wait inside it meeting Ctrl+C) must not skip the detach.
void RunShutdownHooksOnce() {
  try {
    pc::RunShutdownHooks();
  } catch (const pc::ProgramEnd&) {
  }
}

}  // namespace

int RunOn(host::Display& display, const pc::Config& config, const std::function<void()>& program) {
  host::Attach(&display);
  int status = 0;
  try {
    pc::Reset(config);
    program();
  } catch (const pc::ProgramEnd& end) {
    status = end.status;
  } catch (...) {
    RunShutdownHooksOnce();
    host::Attach(nullptr);
    throw;
  }
  RunShutdownHooksOnce();
  display.ProgramEnded();
  host::Attach(nullptr);
  return status;
}

}  // namespace run
