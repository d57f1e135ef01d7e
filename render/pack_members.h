#pragma once
// Operands inside ZIP packs ("art/PACK.ZIP", "art/PACK.ZIP/DIR/A.ANS") and the way down to them
// through the folders of the PC's DOS drive, which reads packs in place and never extracts them.
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/path_resolution.h"

namespace render {

struct PackOperand {
  std::string pack;   // the host path of the pack
  std::string inner;  // "/"-separated, in the pack's own names; "" for the pack itself
};

// The operand as a pack and a path inside it, when a name on its way is a pack file on the host
// (the first one from the left); nothing for a plain host path.
std::optional<PackOperand> SplitPackOperand(const std::string& operand);

struct MemberFound {
  dos::Location location;
  bool folder = false;
};

// Steps from a folder of the drive down the names of `path`, each matched loosely (see
// dos::HostNameMatch); nothing when a name is not there.
std::optional<MemberFound> FindMember(dos::Location folder, std::string_view path);

// The size of the member at a location inside a pack, as the pack lists it (the host cannot tell it:
// the path goes through a file); 0 when the listing lacks it.
uint32_t MemberSizeAt(const dos::Location& location);

// The path inside the pack that a location inside it has, in the names stored in the pack.
std::string InnerPathOf(const dos::Location& location);

// The name a member's picture is named by: the pack's file name, then the inner path.
std::string SourceNameOf(const PackOperand& operand);

}  // namespace render
