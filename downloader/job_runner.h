// Second half of a fenwarp run: find the client, build the jobs, run them
// one after another and report.
#pragma once

#include <filesystem>

#include "competition.h"
#include "config.h"

namespace fenwarp {

// Raised when a signal came while a job ran (POSIX): the client has ended
// and the job's script is deleted; the program ends with 128 + the signal.
struct RunInterrupted {
    int signal;
};

// Gives the exit status; raised errors go to the caller's handler.
int runJobs(const std::filesystem::path& exeDir, const Config& config,
            const CompetitionInfo& competition, const std::filesystem::path& target);

}  // namespace fenwarp
