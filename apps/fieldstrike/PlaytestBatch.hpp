#pragma once
// Runs a playtest's attempts in worker processes, a few at a time: the game keeps process-wide
// statics, so each attempt gets a process of its own (`fieldstrike playtest-worker`), which also
// keeps one that crashes or hangs from taking the batch down. A worker that dies without its
// record is the attempt "crashed"; one past the wall-time limit is killed and "timed out". Each
// record is handed on as its worker finishes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "PlaytestAttempt.hpp"
#include "PlaytestRecord.hpp"

struct WorkerCommand {
    std::filesystem::path program; // a fieldstrike binary, run as `program playtest-worker ...`
    double wallSeconds = 300.0;    // of real time for one attempt
};

class PlaytestBatch {
  public:
    using Attempt = std::function<AttemptSetup(std::uint64_t index)>;
    using Finished = std::function<void(const PlaytestRecord&)>;

    PlaytestBatch(WorkerCommand worker, int jobs) : worker_(std::move(worker)), jobs_(jobs) {}

    // Runs attempts 0 to count - 1 (`attempt` says what each one is), calling `finished` with
    // each record as it comes and redrawing the progress line on `progress` (null: none).
    // "" or why no worker could be started.
    std::string run(std::uint64_t count, const Attempt& attempt, const Finished& finished, std::ostream* progress,
                    bool terminal);

  private:
    WorkerCommand worker_;
    int jobs_;
};

// The worker's side: the attempt from its command line, its record as one line on `out`.
int runPlaytestWorker(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
