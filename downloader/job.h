// One client run and the WinSCP script that drives it.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "config.h"

namespace fenwarp {

struct Job {
    std::string name;
    std::vector<std::string> sources;
    std::filesystem::path localDir;
    bool archive = false;
    std::string archiveDir;
};

// Doubles every double quote, so a value stays whole inside quotes.
std::string escapeForWinSCPScript(const std::string& text);

// The script of one job as bytes, every line ended by CR LF.
std::string scriptText(const Job& job, const Config& config);

// "%Y%m%d_%H%M%S_" and the job name: the stem of its script and log files.
std::string jobStem(const std::tm& localTime, const std::string& jobName);

}  // namespace fenwarp
