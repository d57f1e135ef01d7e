#include "render/batch.h"

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/display/common/quoted_text.h"
#include "render/batch_plan.h"
#include "render/cell_picture.h"
#include "render/manifest.h"
#include "render/output_file.h"
#include "render/piece_render.h"
#include "render/piece_sauce.h"
#include "render/png_picture.h"
#include "render/progress_bar.h"
#include "render/text_picture.h"
#include "render/trim_rows.h"
#include "render/workers.h"

namespace render {
namespace {

constexpr int kSomeFailed = 1;
// Up to this size, what a file allocates and frees (its pieces, its deflated stream, the
// interpreter's buffers) stays in the heap for the next file: handed back to the kernel and
// asked for again, those pages cost a fault each, file after file.
constexpr int kKeptHeapBytes = 256 << 20;
constexpr off_t kBytesAWorker = 192 << 10;

void Fail(Report& report, const std::string& why) {
  report.outcome = Outcome::Failed;
  // The message is a fixed array inside the report, so a longer reason is cut to fit and still
  // ends in a zero byte.
  std::snprintf(report.message, sizeof report.message, "%s", why.c_str());
}

std::string PieceFailure(const PieceResult& result) {
  if (result.outcome == PieceOutcome::NotArt) return "not art: " + result.why;
  if (result.outcome == PieceOutcome::Cut && !result.why.empty())
    return "cut " + result.why + " (the picture holds the file up to there)";
  if (result.outcome == PieceOutcome::Cut)
    return "cut at the height limit of " + std::to_string(kMaxPictureRows) + " text rows (the picture holds the first " +
           std::to_string(kMaxPictureRows) + ")";
  return "cannot read it: " + result.why;
}

// The picture's size as the manifest tells it: pixels, or characters for text.
void KeepSize(const CellPicture& picture, const Drawing& drawing, bool text, JobFacts& facts) {
  facts.width = text ? kColumns : kColumns * drawing.cellWidth;
  facts.height = text ? picture.Rows() : picture.Rows() * picture.cellHeight;
}

void DrawJob(const Job& job, const Options& options, Report& report) {
  if (!job.failure.empty()) {
    report.outcome = Outcome::Failed;  // the line tells the plan's failure
    return;
  }
  // The record is read for those that tell it: the manifest, the PNG's texts, --sauce; for a piece
  // that is drawn, through the opening that draws it.
  if (!options.force && InOutputFolder(job.pictureName)) {
    if (!options.manifest.empty()) report.facts.sauce = FieldsOf(SauceOf(job));
    report.outcome = Outcome::Skipped;
    return;
  }
  static CellPicture picture;  // one a worker, its rows' memory kept from file to file
  PieceOptions piece = options.piece;
  piece.record = !options.manifest.empty() || options.sauce || !options.text;
  PieceResult result = job.member ? RenderMember(*job.member, piece, picture) : RenderPiece(job.input, piece, picture);
  const std::optional<sauce::Record>& record = result.record;
  report.facts.sauce = FieldsOf(record);
  if (result.outcome == PieceOutcome::Unreadable || result.outcome == PieceOutcome::NotArt)
    return Fail(report, PieceFailure(result));
  Drawing drawing = options.sauce && record ? SauceDrawing(options.drawing, *record) : options.drawing;
  if (options.trim) TrimBlankRows(picture, drawing);
  std::string why;
  AwaitEveryWorker();
  Placed placed = PlaceFile(job.pictureName, options.force, [&](FILE* out) {
    return options.text ? WriteText(picture, drawing, out)
                        : WritePng(picture, drawing, out, PictureTexts(job.name, report.facts.sauce));
  }, why);
  if (placed == Placed::Failed) return Fail(report, why);
  report.outcome = placed == Placed::Exists ? Outcome::Skipped : Outcome::Written;
  if (placed == Placed::Written) KeepSize(picture, drawing, options.text, report.facts);
  if (result.outcome == PieceOutcome::Cut) Fail(report, PieceFailure(result));
}

off_t InputSize(const Job& job) {
  if (job.fileId) return job.bytes;
  if (job.member) {
    std::string why;
    auto found = LookUpInPack(*job.member, why);
    return found ? MemberSizeAt(found->location) : 0;
  }
  struct stat info;
  return stat(job.input.c_str(), &info) == 0 ? info.st_size : 0;
}

// The jobs by the size of their input, largest first (drawing takes about as long as the file is
// large), and that input's total.
std::vector<size_t> LargestFirst(const std::vector<Job>& jobs, off_t& total) {
  std::vector<std::pair<off_t, size_t>> sized;
  total = 0;
  for (size_t job = 0; job < jobs.size(); ++job) {
    sized.push_back({InputSize(jobs[job]), job});
    total += sized.back().first;
  }
  std::stable_sort(sized.begin(), sized.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<size_t> order;
  for (const auto& [size, job] : sized) order.push_back(job);
  return order;
}

// Workers as asked for, but for a small batch one for each kBytesAWorker of input (two at least,
// where two are asked for): a worker costs about as much to start as drawing that much, and the
// cores left over go to the threads that deflate its tall pictures.
int WorkersFor(int asked, off_t bytes) {
  off_t worth = (bytes + kBytesAWorker - 1) / kBytesAWorker;
  return int(std::clamp<off_t>(worth, std::min(asked, 2), asked));
}

}  // namespace

int RunBatch(const Options& options) {
  std::string why;
  if (!OpenOutputFolder(options.outputDir, why)) {
    std::fprintf(stderr, "brisen-render: -o %s: %s\n", display::Quoted(options.outputDir).c_str(), why.c_str());
    return kBadArguments;
  }
  RemoveScratchOnSignals();
  mallopt(M_MMAP_THRESHOLD, kKeptHeapBytes);
  mallopt(M_TRIM_THRESHOLD, kKeptHeapBytes);
  Plan plan = PlanJobs(options);
  FILE* manifest = nullptr;
  if (!options.manifest.empty() && !(manifest = OpenManifest(options.manifest, plan, why))) {
    std::fprintf(stderr, "brisen-render: --manifest %s: %s\n", display::Quoted(options.manifest).c_str(), why.c_str());
    return kBadArguments;
  }
  std::vector<Report> reports(plan.jobs.size());
  ProgressBar bar(plan.jobs.size(), !options.quiet && isatty(STDERR_FILENO));
  off_t bytes = 0;
  std::vector<size_t> order = LargestFirst(plan.jobs, bytes);
  int workers = WorkersFor(options.jobs > 0 ? options.jobs : UsableCores(), bytes);
  RunJobs(
      order, workers, [&](size_t job, Report& report) { DrawJob(plan.jobs[job], options, report); },
      [&](size_t done) { bar.Show(done); }, reports.data());
  bar.Clear();

  size_t written = 0, skipped = 0, failed = plan.problems.size();
  for (const Problem& problem : plan.problems)
    std::fprintf(stderr, "brisen-render: %s: %s\n", display::Quoted(problem.source).c_str(), problem.why.c_str());
  for (size_t job = 0; job < plan.jobs.size(); ++job) {
    const Report& report = reports[job];
    written += report.outcome == Outcome::Written;
    skipped += report.outcome == Outcome::Skipped;
    if (report.outcome == Outcome::Failed) {
      ++failed;
      const Job& failing = plan.jobs[job];
      std::fprintf(stderr, "brisen-render: %s: %s\n", display::Quoted(failing.input).c_str(),
                   failing.failure.empty() ? report.message : failing.failure.c_str());
    }
  }
  bool manifestWritten = !manifest || WriteManifest(manifest, plan, reports, why);
  if (!manifestWritten)
    std::fprintf(stderr, "brisen-render: --manifest %s: %s\n", display::Quoted(options.manifest).c_str(), why.c_str());
  if (!options.quiet) {
    // The manifest on standard output keeps it to its lines.
    std::fprintf(manifest == stdout ? stderr : stdout, "%zu written, %zu skipped%s, %zu failed\n", written, skipped,
                 skipped && !options.force ? " (there already; --force replaces them)" : "", failed);
  }
  return failed || !manifestWritten ? kSomeFailed : 0;
}

}  // namespace render
