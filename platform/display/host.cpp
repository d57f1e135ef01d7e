/*
 * Keeps one global display pointer, null until Attach sets it.
 */
#include "platform/display/host.h"

namespace host {
namespace {
Display* attached = nullptr;
}

void Attach(Display* display) { attached = display; }
Display* Attached() { return attached; }

}  // namespace host
