/*
 * Finds the host environment by asking ten questions in turn and keeping the first kind that
 * answers. The kind found is the only thing stored: MultitaskerVersion asks the host again each
 * time, and the report turns kind and version into a line. DetectMultitasker therefore has to run
 * before the other two.
 */
#include "modloader/multitasker.h"

#include <string>

#include "modloader/console.h"
#include "modloader/marker_lines.h"
#include "platform/dos/dos.h"
#include "platform/machine/interrupts.h"
#include "platform/machine/memory.h"

uint8_t multitaskerKind = 0;

namespace {

using interrupts::Registers;

Registers Int(uint8_t vector, Registers regs) {
  interrupts::Call(vector, regs);
  return regs;
}

// This is the DOS set-date call with the letters DESQ in place of a date; plain DOS refuses it
// with AL = FFh, while DESQview answers with its version in BX.
Registers DesqViewCall() { return Int(0x21, {.ax = 0x2B01, .cx = 0x4445, .dx = 0x5351}); }
Registers TopViewCall() { return Int(0x15, {.ax = 0x1022, .bx = 0}); }
Registers DosVersionCall() { return Int(0x21, {.ax = 0x3000}); }
Registers WindowsEnhancedCall() { return Int(0x2F, {.ax = 0x1600}); }
Registers VmixCall() { return Int(0x15, {.ax = 0}); }

bool MultiDosPlusBelowInt21() {
  uint32_t vector = dos::GetInterruptVector(0x21);
  char below[5];
  // The signature sits in the five bytes just before the INT 21h handler; the offset wraps within
  // its segment.
  mem::CopyOut(below, uint16_t(vector >> 16), uint16_t(uint16_t(vector) - 5), 5);
  return std::string(below, 5) == "MDOS+";
}

bool Answers(uint8_t kind) {
  switch (kind) {
    case 1: {
      Registers r = DesqViewCall();
      // 021Ah is version 2.26. Earlier DESQviews fail here and can be caught by the TopView
      // question, hence their mention in that kind's text.
      return r.al() != 0xFF && r.bx >= 0x021A;
    }
    case 2: return TopViewCall().bx != 0;
    case 3: return DosVersionCall().al() == 20;
    case 4: {
      // 0 and 80h mean no enhanced-mode Windows; 1 and FFh mean Windows/386 2.x.
      uint8_t al = WindowsEnhancedCall().al();
      return al != 0 && al != 1 && al != 0x80 && al != 0xFF;
    }
    case 5: {
      uint8_t al = Int(0x21, {.ax = 0xF400}).al();
      return al == 1 || al == 2;
    }
    case 6: return Int(0x2F, {.ax = 0x4680}).ax == 0;
    case 7: {
      // ES:DI goes in as zero, so a nonzero pointer coming back shows that something answered.
      Registers r = Int(0x2F, {.ax = 0x4B02, .bx = 0, .di = 0, .es = 0});
      return (r.es != 0 || r.di != 0) && r.ax == 0;
    }
    case 8: return MultiDosPlusBelowInt21();
    case 9: return VmixCall().dx == 0x0798;
    case 10: return DosVersionCall().al() == 30;
  }
  return false;
}

std::string Dotted(uint16_t version) { return std::to_string(version >> 8) + "." + std::to_string(version & 0xFF); }

std::string ReportText() {
  uint16_t version = MultitaskerVersion();
  switch (multitaskerKind) {
    case 1: return "DESQview v" + Dotted(version);
    case 2: return version == 0 ? "TaskView, DESQview 2.00-2.25, OmniView, or Compatible" : "TopView v" + Dotted(version);
    case 3: return "OS/2 v" + Dotted(version);
    case 4: return "Windows v3." + std::to_string(version & 0xFF) + " (Enhanced Mode)";
    case 5: return "DoubleDOS";
    case 6: return "Windows 2.xx or 3.x (Standard Mode)";
    case 7: return "DOS 5.0 Task Switcher or Compatible";
    case 8: return "MultiDos Plus";
    case 9: return "VMiX v" + Dotted(version);
    case 10: return "Windows NT";
  }
  return "";
}

}  // namespace

void DetectMultitasker() {
  multitaskerKind = 0;
  // The order is a priority: the loop stops at the first hit, so a host that answers several
  // questions gets the lowest kind.
  for (uint8_t kind = 1; kind <= 10 && multitaskerKind == 0; ++kind)
    if (Answers(kind)) multitaskerKind = kind;
}

uint16_t MultitaskerVersion() {
  switch (multitaskerKind) {
    case 1: return DesqViewCall().bx;
    case 2: {
      uint16_t bx = TopViewCall().bx;
      // The two special values become 0, which the report words as a list of compatibles. Others
      // have their bytes swapped, as BX holds the major version in its low byte.
      return bx == 1 || bx == 0x0A01 ? 0 : uint16_t(bx << 8 | bx >> 8);
    }
    case 3: {
      Registers r = DosVersionCall();
      // OS/2 gives DOS version numbers ten times its own: 20.10 is (10 + 256 * 20) / 10 = 513 =
      // 0201h, shown as 2.1.
      return uint16_t((r.ah() + 256 * r.al()) / 10);
    }
    case 4: {
      Registers r = WindowsEnhancedCall();
      // AL is the major version and AH the minor: 3 and 10 make 030Ah.
      return uint16_t(r.al() << 8 | r.ah());
    }
    case 9: return VmixCall().ax;
  }
  return 0;
}

void ReportMultitasker() {
  if (multitaskerKind == 0) return;
  // Draws just the marker and leaves the attribute at 7, so the text colour is set again for the
  // report.
  WriteMarker("");
  console::textAttr = textColour;
  console::Write(ReportText() + " Detected\r\n");
  console::textAttr = 7;
}
