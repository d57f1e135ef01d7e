/*
 * Keeps one handler slot per vector; Hook swaps the slot's content, so a new handler must itself
 * call the returned one to chain.
 */
#include "platform/machine/interrupts.h"

#include <array>
#include <utility>

namespace interrupts {
namespace {

std::array<Handler, 256> handlers;

}  // namespace

void Call(uint8_t vector, Registers& regs) {
  if (const Handler& handler = handlers[vector]) handler(regs);
}

Handler Hook(uint8_t vector, Handler handler) { return std::exchange(handlers[vector], std::move(handler)); }

void Reset() { handlers.fill(nullptr); }

}  // namespace interrupts
