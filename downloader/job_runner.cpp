/*
 * Runs the enabled jobs in order. runJobs finds the client, builds a rosters job and a sheets job
 * as the settings allow, makes the _runtime folders and calls runJob for each. runJob writes the
 * script under the interrupt guard, runs the client and deletes the script on every way out before
 * it raises for an interrupt, a failed write or a failed start. A job whose client exits non-zero
 * is counted as failed, and the next job still runs.
 */
#include "job_runner.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "job.h"
#include "paths.h"
#include "platform.h"
#include "roster_list.h"
#include "startup.h"

namespace fenwarp {

namespace fs = std::filesystem;

namespace {

std::vector<Job> buildJobs(const fs::path& exeDir, const Config& config,
                           const CompetitionInfo& competition, const fs::path& target) {
    std::vector<Job> jobs;
    if (config.downloadRosters) {
        Job rosters;
        rosters.name = "rosters";
        // loadRosterSources raises when the list file is missing or holds no entry, so this
        // escapes runJobs before any job has run.
        rosters.sources = loadRosterSources(exeDir, config);
        rosters.localDir = target;
        jobs.push_back(rosters);
    }
    if (config.downloadSheets) {
        Job sheets;
        sheets.name = "sheets";
        sheets.sources.push_back(applyCompetitionTemplate(config.sheetsTemplate, competition));
        sheets.localDir = target;
        sheets.archive = config.archiveSheets;
        sheets.archiveDir = applyCompetitionTemplate(config.sheetsArchiveTemplate, competition);
        jobs.push_back(sheets);
    }
    return jobs;
}

// The script holds the password: a file left behind is worth a warning.
void deleteScript(const fs::path& script) {
    std::error_code ec;
    fs::remove(script, ec);
    if (ec) {
        std::cerr << "Warning: could not delete script file: " << pathToUtf8(script) << "\n";
    }
}

void printMissingClient() {
    std::cerr << "Failed to find WinSCP.com\n"
              << "Looked in:\n"
              << " - .\\WinSCP\\WinSCP.com\n"
              << " - .\\WinSCP.com\n"
              << " - Program Files\\WinSCP\\WinSCP.com\n"
              << " - Program Files (x86)\\WinSCP\\WinSCP.com\n"
              << "You can also set [paths] winscp_com in prematch.ini\n";
}

// Runs one job's client; gives its exit code.
std::uint32_t runJob(const Job& job, const Config& config, const fs::path& exeDir,
                     const fs::path& scriptsDir, const fs::path& logsDir, const fs::path& client) {
    const std::string stem = jobStem(localTimeNow(), job.name);
    ensureDir(scriptsDir);
    const fs::path script = scriptsDir / (stem + ".txt");
    const fs::path log = logsDir / (stem + ".log");
    // The text is built before the guard is set, so a failure while building it leaves no file and
    // no handlers to undo.
    const std::string text = scriptText(job, config);

    // From here until the script is deleted, an interrupt is only recorded
    // (or, on Windows, deletes the script itself).
    guardInterrupts(script);
    ClientRun run;
    const bool written = writePrivateFile(script, text);
    // When writing fails no client runs, and writePrivateFile leaves no partial file, so there is
    // nothing to delete.
    if (written) {
        try {
            std::cout << "Running job: " << job.name << "\n";
            std::cout << "Source count: " << job.sources.size() << "\n";
            if (!job.sources.empty()) {
                std::cout << "First source: " << job.sources.front() << "\n";
            }
            if (job.archive) {
                std::cout << "Archive: " << job.archiveDir << "\n";
            }
            // The client writes into the same console: our lines must come first.
            std::cout.flush();
            std::cerr.flush();
            std::fflush(nullptr);

            run = runClient(client, log, script, exeDir);
        } catch (...) {
            deleteScript(script);
            releaseInterrupts();
            throw;
        }
        deleteScript(script);
    }
    // The interrupt is checked before the write and start errors, so a run cut short by a signal
    // reports RunInterrupted, which ends the program with 128 plus the signal instead of a plain
    // error.
    if (const int number = releaseInterrupts()) {
        throw RunInterrupted{number};
    }
    if (!written) {
        throw std::runtime_error("Failed to write script file: " + pathToUtf8(script));
    }
    if (!run.started) {
        throw std::runtime_error("Failed to start WinSCP.com. Win32 error: " +
                                 std::to_string(run.error));
    }

    // A non-zero exit is reported but not raised; runJobs counts it.
    if (run.exitCode == 0) {
        std::cout << "Job succeeded: " << job.name << "\n"
                  << "Log: " << pathToUtf8(log) << "\n\n";
    } else {
        std::cerr << "Job failed: " << job.name << " (exit code " << run.exitCode << ")\n"
                  << "Check log: " << pathToUtf8(log) << "\n\n";
    }
    return run.exitCode;
}

}  // namespace

int runJobs(const fs::path& exeDir, const Config& config, const CompetitionInfo& competition,
            const fs::path& target) {
    // Looked for first, so a missing client costs no roster parsing and creates no folders.
    const std::optional<fs::path> client = findWinSCPCom(exeDir, config);
    if (!client) {
        printMissingClient();
        return 1;
    }

    const std::vector<Job> jobs = buildJobs(exeDir, config, competition, target);
    if (jobs.empty()) {
        std::cout << "Nothing to do. Both job types are disabled in prematch.ini\n";
        return 0;
    }

    const fs::path scriptsDir = exeDir / "_runtime" / "scripts";
    const fs::path logsDir = exeDir / "_runtime" / "logs";
    ensureDir(scriptsDir);
    ensureDir(logsDir);

    std::cout << "Competition: " << competition.display << "\n"
              << "Target dir: " << pathToUtf8(target) << "\n"
              << "WinSCP: " << pathToUtf8(*client) << "\n\n";

    unsigned failed = 0;
    for (const Job& job : jobs) {
        // Each job runs whatever the previous one gave: a failing rosters job still lets the
        // sheets job run, and the run then ends with 1.
        if (runJob(job, config, exeDir, scriptsDir, logsDir, *client) != 0) {
            ++failed;
        }
    }

    if (failed > 0) {
        std::cerr << "Finished with " << failed << " failed job(s).\n";
        return 1;
    }
    std::cout << "All jobs completed successfully.\n";
    return 0;
}

}  // namespace fenwarp
