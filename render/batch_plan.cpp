#include "render/batch_plan.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "platform/display/common/quoted_text.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_folders.h"
#include "render/folder_walk.h"
#include "render/piece_render.h"
#include "viewer/state/settings.h"

namespace render {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ArtFilesIn(const std::string& folder, Plan& plan) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    std::error_code typeError;
    if (name[0] != '.' && IsArtTextName(name) && it->is_regular_file(typeError)) names.push_back(name);
  }
  if (error) {
    plan.problems.push_back({folder, "cannot read the folder: " + error.message()});
    return {};
  }
  std::sort(names.begin(), names.end());
  return names;
}

Job ToDraw(std::string input, std::string name, std::optional<PackOperand> member) {
  return {std::move(input), std::move(name), std::move(member), "", "", std::nullopt, 0};
}

std::string Underscored(std::string path) {
  std::replace(path.begin(), path.end(), '/', '_');
  return path;
}

// ", only in its folders "A", "B" and 2 more (-r walks into them)" when the folder's own folders
// hold art, else "".
std::string FoldersHint(const WalkedFolder& folder) {
  constexpr size_t kNamed = 3;
  std::vector<std::string> holding = FoldersHoldingArt(folder);
  if (holding.empty()) return "";
  std::string hint = ", only in its folders ";
  for (size_t i = 0; i < std::min(holding.size(), kNamed); ++i) hint += (i ? ", " : "") + display::Quoted(holding[i]);
  if (holding.size() > kNamed) hint += " and " + std::to_string(holding.size() - kNamed) + " more";
  return hint + " (-r walks into them)";
}

// Every art file below the folder (-r), named by the way to it: from the pack's name on in a
// pack, else from the operand's folder on. `none` is told when it has none (and is read).
void PlanWalk(const WalkedFolder& top, const std::string& none, Plan& plan) {
  bool told = false;
  WalkArt(top, [&](const Met& met) {
    if (!met.problem.empty()) {
      plan.problems.push_back({met.path, met.problem});
      told = told || met.relative.empty();
    } else {
      told = true;
      plan.jobs.push_back(ToDraw(met.path, top.inPack ? SourceNameOf(*met.member) : met.relative, met.member));
    }
    return true;
  });
  if (!told) plan.problems.push_back({top.path, none});
}

// A pack operand: its art members when it names a folder of the pack (the pack itself, say),
// else the one member.
void PlanPack(const std::string& operand, const PackOperand& packed, bool recursive, Plan& plan) {
  std::string why;
  auto found = LookUpInPack(packed, why);
  if (!found) return plan.problems.push_back({operand, why});
  // Named as the pack stores it, so one member gives one picture however its case was written.
  PackOperand stored{packed.pack, InnerPathOf(found->location)};
  if (!found->folder) return plan.jobs.push_back(ToDraw(operand, SourceNameOf(stored), stored));
  WalkedFolder folder{found->location, operand, "", stored};
  if (recursive) return PlanWalk(folder, "no art members in it or its folders", plan);
  std::vector<std::string> names;
  if (auto listing = dos::ListFolder(found->location))
    for (const dos::DirEntry& entry : *listing)
      if (!(entry.attribute & dos::kDirectory) && entry.hostName[0] != '.' && IsArtTextName(entry.hostName))
        names.push_back(entry.hostName);
  if (names.empty()) {
    // A pack that cannot be read lists as an empty folder.
    std::string hint = FoldersHint(folder);
    return plan.problems.push_back(
        {operand, "no art members in it" + (hint.empty() ? " (or it cannot be read as a pack)" : hint)});
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    PackOperand member{packed.pack, stored.inner.empty() ? name : stored.inner + "/" + name};
    plan.jobs.push_back(ToDraw(Below(operand, name), SourceNameOf(member), member));
  }
}

void PlanFolder(const std::string& operand, bool recursive, Plan& plan) {
  std::string why;
  std::optional<WalkedFolder> folder;
  if (recursive) {
    folder = HostFolder(operand, why);
    if (!folder) return plan.problems.push_back({operand, "cannot read the folder: " + why});
    return PlanWalk(*folder, "no art files in it or its folders", plan);
  }
  size_t problems = plan.problems.size();
  std::vector<std::string> names = ArtFilesIn(operand, plan);
  for (const std::string& name : names) plan.jobs.push_back(ToDraw(Below(operand, name), name, std::nullopt));
  if (names.empty() && plan.problems.size() == problems) {
    folder = HostFolder(operand, why);
    plan.problems.push_back({operand, "no art files in it" + (folder ? FoldersHint(*folder) : "")});
  }
}

// With --shard: the list as every machine sorts it, whatever the order of the operands.
void SortByInput(std::vector<Job>& jobs) {
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.input < b.input; });
}

// The shard's part of the sorted list; operands that give no file are told by the first part.
void KeepPart(const Shard& shard, Plan& plan) {
  size_t count = plan.jobs.size(), parts = size_t(shard.parts);
  size_t first = count * size_t(shard.part - 1) / parts, end = count * size_t(shard.part) / parts;
  plan.jobs = std::vector<Job>(plan.jobs.begin() + ptrdiff_t(first), plan.jobs.begin() + ptrdiff_t(end));
  if (shard.part != 1) plan.problems.clear();
}

bool IdOf(const std::string& path, FileId& id) {
  struct stat info;
  // Device and inode name the same file however its path is written, and stat follows links to it.
  if (stat(path.c_str(), &info) != 0) return false;
  id = {info.st_dev, info.st_ino};
  return true;
}

}  // namespace

bool IsArtTextName(const std::string& name) {
  if (name.size() < 3) return false;
  // Only the last three characters count, with no dot asked for. They are made upper case, so
  // "ans" and "ANS" are alike.
  std::string ext = name.substr(name.size() - 3);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return ext != "GIF" && IsArtExtension(ext);
}

Plan PlanJobs(const Options& options) {
  Plan plan;
  for (const std::string& operand : options.inputs) {
    struct stat info;
    bool found = stat(operand.c_str(), &info) == 0;
    if (found && S_ISDIR(info.st_mode)) {
      PlanFolder(operand, options.recursive, plan);
    } else if (auto packed = SplitPackOperand(operand)) {
      PlanPack(operand, *packed, options.recursive, plan);
    } else {
      Job& job = plan.jobs.emplace_back(ToDraw(operand, fs::path(operand).filename().string(), std::nullopt));
      if (found) {
        job.fileId = FileId{info.st_dev, info.st_ino};
        job.bytes = info.st_size;
      }
    }
  }

  if (options.shard) SortByInput(plan.jobs);
  for (const Job& job : plan.jobs)
    if (FileId id; job.fileId || IdOf(job.member ? job.member->pack : job.input, id))
      plan.inputFiles.insert(job.fileId.value_or(id));
  std::map<std::string, std::string> madeFrom;
  const char* extension = options.text ? ".txt" : ".png";
  for (Job& job : plan.jobs) {
    if (job.name.empty() || job.name == "." || job.name == "..") {
      job.failure = "names no file";
      continue;
    }
    job.pictureName = Underscored(job.name) + extension;
    auto [first, isNew] = madeFrom.emplace(job.pictureName, job.input);
    if (!isNew) {
      job.failure = "its picture " + display::Quoted(job.pictureName) + " is made from " +
                    display::Quoted(first->second) + " already";
    } else if (IsInputFile(plan, Below(options.outputDir, job.pictureName))) {
      job.failure = "its picture " + display::Quoted(job.pictureName) + " would replace an input file";
    }
  }
  if (options.shard) KeepPart(*options.shard, plan);
  return plan;
}

bool IsInputFile(const Plan& plan, const std::string& path) {
  FileId id;
  return IdOf(path, id) && plan.inputFiles.count(id);
}

}  // namespace render
