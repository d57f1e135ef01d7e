#include "render/piece_render.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/bios/video.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_folders.h"
#include "platform/dos/host_open.h"
#include "platform/dos/path_resolution.h"
#include "platform/pc/pc.h"
#include "platform/runtime/text_file.h"
#include "platform/sound/sound.h"
#include "platform/vga/attribute_controller.h"
#include "platform/vga/crtc.h"
#include "platform/vga/dac.h"
#include "platform/vga/font_plane.h"
#include "platform/vga/sequencer.h"
#include "viewer/viewing/view_piece.h"

namespace render {
namespace {

// Files that are plainly something else, by their first bytes.
struct Signature {
  std::string_view bytes;
  const char* what;
};
constexpr Signature kNotArt[] = {
    {"GIF8", "a GIF picture"},         {"\x89PNG\r\n\x1a\n", "a PNG picture"}, {"\xFF\xD8\xFF", "a JPEG picture"},
    {"PK\x03\x04", "a ZIP archive"},   {"\x7F" "ELF", "a program"},
};

const std::string kCannotOpen = "the PC's drive cannot open it";
const std::string kLineCut = "at a line longer than " + std::to_string(kLinePartBytes) + " bytes";

// Keeps every row that the view scrolls off the top, in order; at the height limit the screen as
// it stands ends the picture instead, so that the rows kept and the last screen still join up.
class RowKeeper final : public PieceWatcher {
 public:
  RowKeeper(CellPicture& picture, bool screenOnly) : picture_(picture), screenOnly_(screenOnly) {}

  void TopRowLeaving() override {
    if (screenOnly_ || cut_) return;
    if (picture_.Rows() + WatchedViewRows() >= kMaxPictureRows) {
      KeepScreen();
      cut_ = true;
      return;
    }
    KeepRows(1, 1);
  }
  bool Enough() const override { return cut_; }

  void KeepScreen() { KeepRows(1, WatchedViewRows()); }
  bool Cut() const { return cut_; }

 private:
  void KeepRows(int16_t first, int16_t last) {
    for (int16_t row = first; row <= last; ++row) {
      const uint8_t* cells = WatchedViewRow(row);
      picture_.cells.insert(picture_.cells.end(), cells, cells + kRowBytes);
    }
  }

  CellPicture& picture_;
  bool screenOnly_;
  bool cut_ = false;
};

void KeepLook(CellPicture& picture) {
  picture.cellHeight = std::min(vga::crtc::CharacterHeight(), kMaxCellHeight);
  for (int bright = 0; bright < 2; ++bright)
    for (int character = 0; character < 256; ++character)
      std::memcpy(picture.glyphs[bright][character],
                  vga::font_plane::Glyph(vga::sequencer::CharacterBlock(bright), uint8_t(character)), kMaxCellHeight);
  for (uint8_t colour = 0; colour < 16; ++colour)
    picture.palette[colour] = vga::dac::Shown(vga::attribute_controller::DacIndex(colour));
  picture.lineGraphics = vga::attribute_controller::LineGraphics();
}

bool LooksLikeArt(std::string_view start, PieceResult& result) {
  for (const Signature& signature : kNotArt) {
    if (start.starts_with(signature.bytes)) {
      result = {PieceOutcome::NotArt, signature.what};
      return false;
    }
  }
  return true;
}

// Why the PC cannot read a file, as far as the host tells: unreadable or plainly not art.
bool Examine(const std::string& hostPath, PieceResult& result) {
  int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result = {PieceOutcome::Unreadable, std::strerror(errno)};
    return false;
  }
  struct stat info;
  char head[8] = {};
  ssize_t got = 0;
  bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (regular) got = read(fd, head, sizeof head);
  int readError = errno;
  close(fd);
  if (!regular) {
    result = {PieceOutcome::Unreadable, S_ISDIR(info.st_mode) ? "a folder" : "not a regular file"};
    return false;
  }
  if (got < 0) {
    result = {PieceOutcome::Unreadable, std::strerror(readError)};
    return false;
  }
  return LooksLikeArt(std::string_view(head, size_t(got)), result);
}

// The same for a member of a pack, by its first bytes as the pack streams them.
bool ExamineMember(const dos::Location& member, PieceResult& result) {
  auto reader = dos::OpenPackMember(member);
  if (!reader) {
    result = {PieceOutcome::Unreadable, "the pack cannot give it"};
    return false;
  }
  char head[8] = {};
  int64_t got = reader->Read(head, sizeof head);
  if (got < 0) {
    result = {PieceOutcome::Unreadable, "its data in the pack is damaged"};
    return false;
  }
  return LooksLikeArt(std::string_view(head, size_t(got)), result);
}

// The PC of this process. It is reset for a piece in another folder than the last one, so that
// its DOS drive starts there and maps the folder's names once for all its pieces; between pieces
// of one folder the view alone starts afresh (mode set, screen state, interpreter, speaker), as
// a reset would leave it.
struct FolderMachine {
  bool started = false;
  std::string folder;
  std::unordered_map<std::string, std::string> dosNames;  // by host name, the folder's files
};
FolderMachine machine;

void StartIn(const std::string& folder) {
  pc::Config config;
  config.virtualTime = true;
  config.mouse = 0;
  config.hostStartDir = folder;
  pc::Reset(config);
  machine = {true, folder, {}};
  if (auto listing = dos::ListFolder(dos::CurrentLocation()))
    for (const dos::DirEntry& entry : *listing)
      if (!(entry.attribute & dos::kDirectory)) machine.dosNames[entry.hostName] = entry.dosName;
}

// The PC as a fresh one starts a piece: in its folder, else with the mode set and the speaker
// quiet, as a reset leaves them (the view starts the rest).
void StartPc(const std::string& folder) {
  if (!machine.started || machine.folder != folder) {
    StartIn(folder);
  } else {
    bios::SetVideoMode(3);
    sound::Reset();
  }
}

// The folder as the host resolves it (through links, so "link/../x" is where the host finds x),
// at any depth.
std::optional<std::string> FolderOf(const std::filesystem::path& given, std::string& why) {
  std::string folder = dos::RealHostPath(given.parent_path().string());
  if (folder.empty()) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  return folder;
}

// What cannot be read on the PC: why, as the host or the pack tells it, else `why`.
template <typename Diagnosis>
PieceResult CannotRead(const Diagnosis& diagnose, const std::string& why) {
  PieceResult result;
  if (!diagnose(result)) return result;
  return {PieceOutcome::Unreadable, why};
}

// The art file opened on the PC, its first bytes looked at, drawn into the picture.
template <typename Diagnosis>
PieceResult DrawPiece(runtime::InputFile piece, const Diagnosis& diagnose, const PieceOptions& options,
                      CellPicture& picture) {
  PieceResult result;
  char head[8] = {};
  size_t got = piece.Peek(head, sizeof head);
  if (piece.ReadFailed()) return CannotRead(diagnose, kCannotOpen);
  if (!LooksLikeArt(std::string_view(head, got), result)) return result;

  RowKeeper keeper(picture, options.screenOnly);
  PieceEnd end = PieceEnd::Shown;
  try {
    end = ViewPiece(std::move(piece), {options.rows == 50 ? PieceMode::Lines50 : PieceMode::Lines25, "", &keeper});
  } catch (const pc::ProgramEnd&) {
    result = {PieceOutcome::Unreadable, "drawing it was stopped"};
  }
  if (end == PieceEnd::NotOpened) return CannotRead(diagnose, kCannotOpen);
  if (!keeper.Cut()) keeper.KeepScreen();
  if (keeper.Cut()) result.outcome = PieceOutcome::Cut;
  if (end == PieceEnd::LineTooLong) result = {PieceOutcome::Cut, kLineCut};
  KeepLook(picture);
  return result;
}

}  // namespace

PieceResult RenderPiece(const std::string& hostPath, const PieceOptions& options, CellPicture& picture) {
  picture.cells.clear();
  auto diagnose = [&](PieceResult& result) { return Examine(hostPath, result); };
  // The name as given, so a link to a file is read as that file.
  std::filesystem::path given = std::filesystem::absolute(hostPath);
  std::string why;
  auto folder = FolderOf(given, why);
  if (!folder) return CannotRead(diagnose, why);
  StartPc(*folder);
  auto dosName = machine.dosNames.find(given.filename().string());
  runtime::InputFile piece;
  if (dosName == machine.dosNames.end() || !piece.Open(dosName->second)) return CannotRead(diagnose, kCannotOpen);
  return DrawPiece(std::move(piece), diagnose, options, picture);
}

PieceResult RenderBytes(std::span<const uint8_t> bytes, const PieceOptions& options, CellPicture& picture) {
  picture.cells.clear();
  StartPc(machine.started ? machine.folder : std::filesystem::current_path().string());
  runtime::InputFile piece;
  piece.OpenMemory(bytes);
  return DrawPiece(std::move(piece), [](PieceResult&) { return true; }, options, picture);
}

std::optional<MemberFound> LookUpInPack(const PackOperand& operand, std::string& why) {
  std::filesystem::path given = std::filesystem::absolute(operand.pack);
  auto folder = FolderOf(given, why);
  if (!folder) return std::nullopt;
  if (!machine.started || machine.folder != *folder) StartIn(*folder);
  auto found = FindMember(dos::CurrentLocation(), given.filename().string() + "/" + operand.inner);
  if (!found) why = "no such member in the pack";
  return found;
}

PieceResult RenderMember(const PackOperand& operand, const PieceOptions& options, CellPicture& picture) {
  picture.cells.clear();
  std::string why;
  auto found = LookUpInPack(operand, why);
  if (!found) return {PieceOutcome::Unreadable, why};
  if (found->folder) return {PieceOutcome::Unreadable, "a folder"};
  auto diagnose = [&](PieceResult& result) { return ExamineMember(found->location, result); };
  StartPc(machine.folder);
  // The way from the pack's folder, where the PC's drive starts, in DOS names.
  const dos::Location& from = dos::CurrentLocation();
  runtime::InputFile piece;
  if (!piece.Open(dos::DosPathOf(dos::Location(found->location.begin() + from.size(), found->location.end()))))
    return CannotRead(diagnose, kCannotOpen);
  return DrawPiece(std::move(piece), diagnose, options, picture);
}

}  // namespace render
