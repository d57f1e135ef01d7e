#pragma once
// The files of a run: the FILE operands, and the art files of the folders (and the art members of
// the packs) given instead, at any depth with -r, each with the name of its picture in the output
// folder; with --shard, the part of them sorted by name that is the shard's.
#include <sys/types.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "render/options.h"
#include "render/pack_members.h"

namespace render {

using FileId = std::pair<dev_t, ino_t>;  // a host file's device and inode

struct Job {
  std::string input;  // a host path, or a path through a pack
  // What the picture is named by: "a.ans", "SUB/A.ANS" below a folder, "PACK.ZIP/DIR/A.ANS".
  std::string name;
  std::optional<PackOperand> member;  // for a member of a pack
  std::string pictureName;  // the name with "_" for "/", then .png (or .txt): in the output folder whatever it holds
  std::string failure;      // why it fails before it is drawn; "" when it is to be drawn
  // A FILE operand's identity and size as planning found them, so that they are not asked for again.
  std::optional<FileId> fileId;
  off_t bytes = 0;
};

// An operand (or a folder below one) that gives no file: "art": "no art files in it".
struct Problem {
  std::string source, why;
};

struct Plan {
  std::vector<Job> jobs;
  std::vector<Problem> problems;
  std::set<FileId> inputFiles;  // the files the jobs read (a pack for its members)
};

Plan PlanJobs(const Options& options);

// Whether the host path names one of the plan's input files.
bool IsInputFile(const Plan& plan, const std::string& path);

// A folder's art file by the viewer's extensions, the GIF pictures left out.
bool IsArtTextName(const std::string& name);

}  // namespace render
