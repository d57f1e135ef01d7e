#include "render/piece_render.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <unordered_map>

#include "platform/bios/video.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_folders.h"
#include "platform/dos/host_directory.h"
#include "platform/dos/host_open.h"
#include "platform/pc/pc.h"
#include "platform/sound/sound.h"
#include "platform/vga/attribute_controller.h"
#include "platform/vga/crtc.h"
#include "platform/vga/dac.h"
#include "platform/vga/font_plane.h"
#include "platform/vga/sequencer.h"
#include "viewer/core/interpreter.h"
#include "viewer/core/screen_state.h"
#include "viewer/core/text_cells.h"
#include "viewer/state/settings.h"
#include "viewer/state/viewing_flags.h"
#include "viewer/viewing/art_file.h"
#include "viewer/viewing/view_file.h"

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

// What the watcher on the view's line-overflow scroll works on during one piece.
struct Keeping {
  CellPicture* picture = nullptr;
  bool screenOnly = false;
  bool cut = false;
};
Keeping keeping;

const std::string kLineCut = "at a line longer than " + std::to_string(kLinePartBytes) + " bytes";

const uint8_t* WindowRow(int16_t row) {
  const ScreenState& s = screenState;
  return text_cells::At(uint16_t(s.videoSeg), s.pageOffset + (row - 1) * s.rowBytes + (s.winLeft - 1) * 2);
}

void KeepRows(int16_t first, int16_t last) {
  for (int16_t row = first; row <= last; ++row) {
    const uint8_t* cells = WindowRow(row);
    keeping.picture->cells.insert(keeping.picture->cells.end(), cells, cells + kRowBytes);
  }
}

int16_t WindowRows() { return int16_t(screenState.winBottom - screenState.winTop + 1); }

// The row about to scroll away is kept; at the height limit the screen as it stands ends the
// picture instead, so that the rows kept and the last screen still join up.
void KeepTopRow() {
  if (keeping.screenOnly || keeping.cut) return;
  if (keeping.picture->Rows() + WindowRows() >= kMaxPictureRows) {
    KeepRows(screenState.winTop, screenState.winBottom);
    keeping.cut = true;
    return;
  }
  KeepRows(screenState.winTop, screenState.winTop);
}

// The viewer's text path without its keys: each line as the view's line reading hands it to the
// interpreter, then CR LF. A line longer than the view reads at a time is given up on there (the
// view waits for no key in it), so that one that never ends costs bounded time; false then.
bool DrawLines(ArtFile& art) {
  while (!ArtFileAtEnd(art) && !keeping.cut) {
    if (!RenderArtLine(art).ended) return false;
    RenderString("\r\n");
  }
  return true;
}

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

// Unreadable or plainly not art, as far as the host tells before the PC opens it.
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

// The same for a member of a pack, by its first bytes as the drive streams them.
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
  if (auto listing = dos::ListHostDirectory(folder))
    for (const dos::DirEntry& entry : *listing)
      if (!(entry.attribute & dos::kDirectory)) machine.dosNames[entry.hostName] = entry.dosName;
}

void StartView(const std::string& folder, int rows) {
  if (!machine.started || machine.folder != folder) {
    StartIn(folder);
  } else {
    bios::SetVideoMode(3);
    sound::Reset();
  }
  SetTextLines(int16_t(rows));
  interp = InterpreterState{};
  InitVideo();
  settings.delayLevel = 1;
  delayActive = 0;
  SetWindow(-1, 1, 1, 80, int16_t(rows - 1));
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

// The art file opened on the PC, drawn into the picture.
PieceResult DrawPiece(const std::string& dosPath, const PieceOptions& options, CellPicture& picture) {
  PieceResult result;
  static ArtFile art;  // its block buffer kept from piece to piece
  if (!OpenArtFile(art, dosPath)) return {PieceOutcome::Unreadable, "the PC's drive cannot open it"};

  keeping = {&picture, options.screenOnly, false};
  lineOverflowWatcher = KeepTopRow;
  bool linesEnded = true;
  try {
    RenderString("\f");
    linesEnded = DrawLines(art);
  } catch (const pc::ProgramEnd&) {
    result = {PieceOutcome::Unreadable, "drawing it was stopped"};
  }
  lineOverflowWatcher = nullptr;
  CloseArtFile(art);
  if (!keeping.cut) KeepRows(screenState.winTop, screenState.winBottom);
  if (keeping.cut) result.outcome = PieceOutcome::Cut;
  if (!linesEnded) result = {PieceOutcome::Cut, kLineCut};
  KeepLook(picture);
  return result;
}

}  // namespace

PieceResult RenderPiece(const std::string& hostPath, const PieceOptions& options, CellPicture& picture) {
  picture.cells.clear();
  PieceResult result;
  if (!Examine(hostPath, result)) return result;
  // The name as given, so a link to a file is read as that file.
  std::filesystem::path given = std::filesystem::absolute(hostPath);
  std::string why;
  auto folder = FolderOf(given, why);
  if (!folder) return {PieceOutcome::Unreadable, why};
  StartView(*folder, options.rows);
  auto dosName = machine.dosNames.find(given.filename().string());
  if (dosName == machine.dosNames.end()) return {PieceOutcome::Unreadable, "the PC's drive cannot open it"};
  return DrawPiece(dosName->second, options, picture);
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
  PieceResult result;
  std::string why;
  auto found = LookUpInPack(operand, why);
  if (!found) return {PieceOutcome::Unreadable, why};
  if (found->folder) return {PieceOutcome::Unreadable, "a folder"};
  if (!ExamineMember(found->location, result)) return result;
  StartView(machine.folder, options.rows);
  // The way from the pack's folder, where the PC's drive starts, in DOS names.
  const dos::Location& from = dos::CurrentLocation();
  return DrawPiece(dos::DosPathOf(dos::Location(found->location.begin() + from.size(), found->location.end())),
                   options, picture);
}

}  // namespace render
