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
#include "render/piece_render.h"
#include "viewer/state/settings.h"

namespace render {
namespace {

namespace fs = std::filesystem;

using FileId = std::pair<dev_t, ino_t>;

std::vector<std::string> ArtFilesIn(const std::string& folder, std::string& problem) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    std::error_code typeError;
    if (name[0] != '.' && IsArtTextName(name) && fs::is_regular_file(it->path(), typeError)) names.push_back(name);
  }
  if (error) {
    problem = display::Quoted(folder) + ": cannot read the folder: " + error.message();
    return {};
  }
  std::sort(names.begin(), names.end());
  if (names.empty()) problem = display::Quoted(folder) + ": no art files in it";
  return names;
}

std::string Joined(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

// A pack operand: its art members when it names a folder of the pack (the pack itself, say),
// else the one member.
void PlanPack(const std::string& operand, const PackOperand& packed, Plan& plan) {
  std::string why;
  auto found = LookUpInPack(packed, why);
  if (!found) return plan.problems.push_back(display::Quoted(operand) + ": " + why);
  // Named as the pack stores it, so one member gives one picture however its case was written.
  PackOperand stored{packed.pack, InnerPathOf(found->location)};
  if (!found->folder) return plan.jobs.push_back({operand, PictureNameOf(stored), "", stored});
  std::vector<std::string> names;
  if (auto listing = dos::ListFolder(found->location))
    for (const dos::DirEntry& entry : *listing)
      if (!(entry.attribute & dos::kDirectory) && IsArtTextName(entry.hostName)) names.push_back(entry.hostName);
  // A pack that cannot be read lists as an empty folder.
  if (names.empty())
    return plan.problems.push_back(display::Quoted(operand) +
                                   ": no art members in it (or it cannot be read as a pack)");
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    PackOperand member{packed.pack, stored.inner.empty() ? name : stored.inner + "/" + name};
    plan.jobs.push_back({Joined(operand, name), PictureNameOf(member), "", member});
  }
}

bool IdOf(const std::string& path, FileId& id) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  id = {info.st_dev, info.st_ino};
  return true;
}

}  // namespace

bool IsArtTextName(const std::string& name) {
  if (name.size() < 3) return false;
  std::string ext = name.substr(name.size() - 3);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return ext != "GIF" && IsArtExtension(ext);
}

Plan PlanJobs(const Options& options) {
  Plan plan;
  for (const std::string& operand : options.inputs) {
    std::error_code error;
    if (fs::is_directory(operand, error)) {
      std::string problem;
      for (const std::string& name : ArtFilesIn(operand, problem))
        plan.jobs.push_back({Joined(operand, name), name, "", std::nullopt});
      if (!problem.empty()) plan.problems.push_back(problem);
    } else if (auto packed = SplitPackOperand(operand)) {
      PlanPack(operand, *packed, plan);
    } else {
      plan.jobs.push_back({operand, fs::path(operand).filename().string(), "", std::nullopt});
    }
  }

  std::set<FileId> inputs;
  for (const Job& job : plan.jobs)
    if (FileId id; IdOf(job.member ? job.member->pack : job.input, id)) inputs.insert(id);
  std::map<std::string, std::string> madeFrom;
  const char* extension = options.text ? ".txt" : ".png";
  for (Job& job : plan.jobs) {
    if (job.pictureName.empty() || job.pictureName == "." || job.pictureName == "..") {
      job.failure = "names no file";
      continue;
    }
    job.pictureName += extension;
    auto [first, isNew] = madeFrom.emplace(job.pictureName, job.input);
    FileId there;
    if (!isNew) {
      job.failure = "its picture " + display::Quoted(job.pictureName) + " is made from " +
                    display::Quoted(first->second) + " already";
    } else if (IdOf(Joined(options.outputDir, job.pictureName), there) && inputs.count(there)) {
      job.failure = "its picture " + display::Quoted(job.pictureName) + " would replace an input file";
    }
  }
  return plan;
}

}  // namespace render
