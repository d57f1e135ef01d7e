#pragma once
// One art file through the viewer's 25-line (or 50-line) view on the software PC: its line
// reading and its screen interpreter, with every row that scrolls off the top kept in order.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/sauce/sauce_record.h"
#include "render/cell_picture.h"
#include "render/pack_members.h"

namespace render {

// A picture is cut at this many text rows (800,000 pixels at 16 scan lines a row): memory stays
// bounded for a file of any size, and the PNG stays within what picture libraries open.
constexpr int kMaxPictureRows = 50'000;

struct PieceOptions {
  int rows = 25;            // the 25-line view (8x16 font) or the 50-line view (8x8)
  bool screenOnly = false;  // only the last screen, no rows scrolled away
  bool record = false;      // the piece's SAUCE record read too, through the same opening
};

enum class PieceOutcome { Drawn, Cut, Unreadable, NotArt };

struct PieceResult {
  PieceOutcome outcome = PieceOutcome::Drawn;
  std::string why;  // for Unreadable and NotArt; for Cut, where it was cut when not at the height limit
  std::optional<sauce::Record> record = std::nullopt;  // when asked for and the piece has one
};

// Draws the host file given on a PC that starts each piece as the view starts it (reset for a
// piece in another folder than the last). Not thread-safe: the PC is one machine a process.
PieceResult RenderPiece(const std::string& hostPath, const PieceOptions& options, CellPicture& picture);

// Bytes in memory drawn as RenderPiece draws a file's, on the PC of the last piece (started in
// the process's folder when there was none).
PieceResult RenderBytes(std::span<const uint8_t> bytes, const PieceOptions& options, CellPicture& picture);

// What the path inside a pack names, as the PC's drive finds it from the pack's folder (the PC
// is started there when it is elsewhere); `why` tells when it is not found.
std::optional<MemberFound> LookUpInPack(const PackOperand& operand, std::string& why);
// A member of a pack drawn as RenderPiece draws a file, read in place through the PC's drive.
PieceResult RenderMember(const PackOperand& operand, const PieceOptions& options, CellPicture& picture);

}  // namespace render
