/*
 * Makes a program's probes find the chosen multitasker; no tasks are switched here.
 * InstallMultitasker picks the probe for the kind, and HookAnswering puts a small answerer ahead
 * of the vector's present handler: when the registers match it fills in the reply, otherwise the
 * call goes on unchanged. MultiDosPlus hooks nothing and is found through memory alone. All this
 * has to come after dos::Reset, which installs its INT 21h handler without chaining and writes the
 * same vector words.
 */
#include "platform/dos/resident_multitasker.h"

#include <functional>
#include <memory>
#include <utility>

#include "platform/machine/interrupts.h"
#include "platform/machine/memory.h"

namespace dos {
namespace {

using interrupts::Registers;

constexpr uint8_t kBiosServices = 0x15, kDosServices = 0x21, kMultiplex = 0x2F;

// Where the resident programs that take the INT 21h vector or name an entry point live.
constexpr uint16_t kResidentSegment = 0x1800;
constexpr uint16_t kResidentEntry = 0x0105;

uint16_t UsualVersion(Multitasker kind) {
  switch (kind) {
    case Multitasker::DesqView: return 0x021A;         // 2.26
    case Multitasker::TopView: return 0x0101;
    case Multitasker::Os2: return 0x0200;
    case Multitasker::WindowsEnhanced: return 0x030A;  // 3.10
    case Multitasker::Vmix: return 0x0200;
    default: return 0;
  }
}

uint16_t Swapped(uint16_t value) { return uint16_t(value << 8 | value >> 8); }

// Answers the calls `answer` takes (it returns true) and passes the others on.
void HookAnswering(uint8_t vector, std::function<bool(Registers&)> answer) {
  // Hook returns the old handler only once the new one is in place, so the lambda holds a shared
  // slot that is filled afterwards. The slot stays empty when the vector had no handler, and an
  // unanswered call then returns with its registers unchanged.
  auto previous = std::make_shared<interrupts::Handler>();
  *previous = interrupts::Hook(vector, [answer = std::move(answer), previous](Registers& regs) {
    if (!answer(regs) && *previous) (*previous)(regs);
  });
}

// Changes only memory: the vector words at 0000:0084h now point to 1800:0105h, and the five
// signature characters, without their closing zero, fill 1800:0100h to 0104h. INT 21h calls still
// reach the handler hooked before.
void TakeInt21Vector() {
  mem::PokeWord(0, kDosServices * 4, kResidentEntry);
  mem::PokeWord(0, kDosServices * 4 + 2, kResidentSegment);
  const char signature[] = "MDOS+";
  mem::CopyIn(kResidentSegment, kResidentEntry - 5, signature, 5);
}

}  // namespace

void InstallMultitasker(Multitasker kind, uint16_t version) {
  if (version == 0) version = UsualVersion(kind);
  const uint8_t major = uint8_t(version >> 8), minor = uint8_t(version);
  switch (kind) {
    case Multitasker::None:
      break;
    case Multitasker::DesqView:
      HookAnswering(kDosServices, [version](Registers& r) {
        // AH 2Bh is also the set-date call, so CX and DX must match too; any other date goes on to
        // DOS, which refuses it with AL FFh.
        if (r.ax != 0x2B01 || r.cx != 0x4445 || r.dx != 0x5351) return false;
        r.ax = 0x2B00;
        r.bx = version;
        return true;
      });
      HookAnswering(kBiosServices, [](Registers& r) {
        if (r.ax != 0x1022) return false;
        r.bx = 0x0A01;  // the TopView interface of the versions before 2.26
        return true;
      });
      break;
    case Multitasker::TopView:
      HookAnswering(kBiosServices, [version](Registers& r) {
        if (r.ax != 0x1022) return false;
        r.bx = Swapped(version);
        return true;
      });
      break;
    case Multitasker::Os2:
    case Multitasker::WindowsNt: {
      // Ten times the minor version has to fit AH, so 25 is the highest that does: 020Ah gives
      // 6414h, AH 100 and AL 20.
      const uint16_t answer = kind == Multitasker::Os2 ? uint16_t((minor * 10) << 8 | 20) : 30;
      HookAnswering(kDosServices, [answer](Registers& r) {
        if (r.ah() != 0x30) return false;
        r.ax = answer;
        r.bx = r.cx = 0;
        return true;
      });
      break;
    }
    case Multitasker::WindowsEnhanced:
      HookAnswering(kMultiplex, [major, minor](Registers& r) {
        if (r.ax != 0x1600) return false;
        // The major version goes into the low byte here, so 030Ah is answered as 0A03h.
        r.ax = uint16_t(minor << 8 | major);
        return true;
      });
      break;
    case Multitasker::DoubleDos:
      HookAnswering(kDosServices, [](Registers& r) {
        if (r.ax != 0xF400) return false;
        r.ax = 0xF401;
        return true;
      });
      break;
    case Multitasker::WindowsStandard:
      HookAnswering(kMultiplex, [](Registers& r) {
        if (r.ax != 0x4680) return false;
        r.ax = 0;
        return true;
      });
      break;
    case Multitasker::DosTaskSwitcher:
      HookAnswering(kMultiplex, [](Registers& r) {
        if (r.ax != 0x4B02) return false;
        r.ax = 0;
        r.es = kResidentSegment;
        r.di = kResidentEntry;
        return true;
      });
      break;
    case Multitasker::MultiDosPlus:
      TakeInt21Vector();
      break;
    case Multitasker::Vmix:
      HookAnswering(kBiosServices, [version](Registers& r) {
        if (r.ax != 0) return false;
        r.ax = version;
        r.dx = 0x0798;
        return true;
      });
      break;
  }
}

}  // namespace dos
