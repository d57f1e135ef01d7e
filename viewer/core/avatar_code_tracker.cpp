#include "viewer/core/avatar_code_tracker.h"

#include "viewer/core/byte_dispatcher.h"
#include "viewer/core/interpreter.h"

namespace {

InterpreterState tracked;

struct AvatarCodeTracker {
  static constexpr bool kAvatar = true;
  static InterpreterState& State() { return tracked; }
  static int16_t& ParseState() { return tracked.parseState; }
  static CsiParameterSet& Csi() { return tracked.csi; }
  static void TextByte(uint8_t b) { byte_dispatcher::BeginAvatarOrEscape(tracked, b); }
  // ^V, ^Y and ESC, the only text that matters here, are no final of a sequence.
  static bool CsiFinal(uint8_t) { return false; }
  static void AvatarCommand(uint8_t) {}
  // A pattern is dropped unexpanded, as the scroll-back view drops it: its count ends the code.
  static void AvatarComplete(int16_t) { tracked.avtPattern.clear(); }
};

}  // namespace

void StartAvatarCodeTracking() { tracked = InterpreterState{}; }

void TrackAvatarCodes(uint8_t b) { byte_dispatcher::Dispatch<AvatarCodeTracker>(b); }

bool InsideTrackedAvatarCode() { return byte_dispatcher::InsideAvatarCode(tracked); }
