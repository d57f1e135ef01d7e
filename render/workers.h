#pragma once
// Files drawn in parallel by worker processes. The software PC is one machine a process, as the
// viewer's state is global by design, so parallel work needs processes: each worker sets its PC
// up once and takes the next file until none is left; a worker that dies takes only the file it
// was drawing with it, and the workers end (by SIGTERM) when the process that started them does.
#include <cstddef>
#include <functional>
#include <vector>

#include "render/job_facts.h"

namespace render {

enum class Outcome : unsigned char { Pending, Taken, Written, Skipped, Failed };

struct Report {
  Outcome outcome = Outcome::Pending;
  char message[480] = {};  // the failure, for Failed
  JobFacts facts;          // for the manifest
};

using Work = std::function<void(size_t job, Report& report)>;
using Progress = std::function<void(size_t done)>;

// Runs work for jobs 0..count-1 on `workers` processes (1: in this one), taking them in the
// order given (a permutation of 0..count-1: the longest first keeps the last worker from
// finishing long after the others); progress is called in this process now and then with the
// number of jobs done. Fills reports[0..count-1]; a job a worker died on is Failed.
void RunJobs(const std::vector<size_t>& order, int workers, const Work& work, const Progress& progress,
             Report* reports);

// Cores this process may run on.
int UsableCores();

// In a worker, waits until every worker is started (at once after the first time): a worker
// writes no file before, so that every worker is there, and ends with the main process, once any
// picture is being written. Elsewhere it returns at once.
void AwaitEveryWorker();

// A core for another thread on the job at hand, when one is spare: in a worker, while fewer
// threads are at work in the batch than there are usable cores (those a small batch leaves over,
// more as the workers finish), else while fewer are at work in this process. Each core taken is
// given back.
bool TakeSpareCore();
void GiveBackCore();
// Returns once a core may have come free, or after a few milliseconds.
void AwaitSpareCore();

}  // namespace render
