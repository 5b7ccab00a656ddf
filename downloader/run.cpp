/*
 * Prints the executable and settings paths, loads prematch.ini from the executable's folder,
 * checks the FTP settings, detects the competition, makes sure the target folder exists, then
 * hands over to runJobs, whose status becomes the run's. Each failed start-up check prints its
 * reason and gives status 1. runFenwarp maps a RunInterrupted to 128 plus its signal number and
 * any other raised error to a message and status 1.
 */
#include "run.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "job_runner.h"
#include "paths.h"
#include "platform.h"
#include "startup.h"

namespace fenwarp {

namespace fs = std::filesystem;

namespace {

int startAndRun(int argc, const char* const argv[]) {
    const fs::path exePath = executablePath();
    const fs::path exeDir = exePath.parent_path();
    const fs::path settingsPath = exeDir / "prematch.ini";

    std::cout << "Fenwarp\n"
              << "Exe: " << pathToUtf8(exePath) << "\n"
              << "Config: " << pathToUtf8(settingsPath) << "\n\n";

    const Config config = loadConfig(settingsPath);
    // All three are required; an empty value counts as missing.
    if (config.host.empty() || config.username.empty() || config.password.empty()) {
        std::cerr << "Missing FTP settings in prematch.ini\n"
                  << "Required: [ftp] host, username, password\n";
        return 1;
    }

    const std::optional<CompetitionInfo> competition = detectCompetition(exeDir, argc, argv);
    if (!competition) {
        std::cerr << "Failed to detect competition.\n"
                  << "Put the exe in a folder named FACUP, EFLCUP, CL, HNQ, MZR, GVK or VASE,\n"
                  << "or run with an argument such as: fenwarp.exe facup\n";
        return 1;
    }

    const fs::path target = targetFolder(exeDir, config);
    std::error_code ec;
    // The error_code form cannot throw; a failed or negative check falls to ensureDir, which
    // raises if the folder still cannot be made.
    if (!fs::is_directory(target, ec)) {
        ensureDir(target);
    }

    return runJobs(exeDir, config, *competition, target);
}

}  // namespace

int runFenwarp(int argc, const char* const argv[]) {
    try {
        return startAndRun(argc, argv);
    } catch (const RunInterrupted& interrupted) {
        // For example, signal 2 gives status 130.
        return 128 + interrupted.signal;
    } catch (const std::exception& error) {
        std::cerr << "Fatal error: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "Fatal error: unknown error\n";
    }
    return 1;
}

}  // namespace fenwarp
