/*
 * Keeps one copied set of upcalls, the struct's defaults until InstallUpcalls replaces them.
 */
#include "platform/machine/upcalls.h"

namespace machine {
namespace {
Upcalls installed;
}

void InstallUpcalls(const Upcalls& upcalls) { installed = upcalls; }
const Upcalls& Up() { return installed; }

}  // namespace machine
