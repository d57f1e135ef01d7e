#pragma once
// --manifest: what a run did with each of its inputs, one JSON line each, so that an archive can
// index what it rendered: source, output, status, error, size and the SAUCE record's fields.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "render/batch_plan.h"
#include "render/job_facts.h"
#include "render/workers.h"

namespace render {

// The file to write, made or emptied now so that one that cannot be written ends the run before it
// draws anything; standard output for "-". Null with `why` when it cannot be opened or is one of
// the plan's inputs.
FILE* OpenManifest(const std::string& path, const Plan& plan, std::string& why);

// A line for each operand that gave no file, then one for each job in the plan's order; the file
// is closed then (standard output flushed). False with `why` when writing failed.
bool WriteManifest(FILE* manifest, const Plan& plan, const std::vector<Report>& reports, std::string& why);

struct ManifestEntry {
  std::string source;                 // the input as given
  std::optional<std::string> output;  // the picture's name in the output folder, when there is one
  Outcome outcome = Outcome::Failed;  // written, skipped or failed
  std::string error;                  // for failed
  JobFacts facts;
};

// The entry's line, newline ended. Names are any bytes: each control byte and each byte that is
// not part of valid UTF-8 is U+FFFD in "source" and "output" (as the window's title shows them),
// and the line then adds the exact bytes in hex as "source_hex" and "output_hex".
std::string ManifestLine(const ManifestEntry& entry);

}  // namespace render
