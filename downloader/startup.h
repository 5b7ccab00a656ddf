// Start-up pieces of a fenwarp run: which competition it serves and where
// the downloads go.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "competition.h"
#include "config.h"

namespace fenwarp {

// The competition named by the first argument (trimmed, any case), else by
// the executable's folder name, else by that folder's parent's name.
std::optional<CompetitionInfo> detectCompetition(const std::filesystem::path& exeDir, int argc,
                                                 const char* const argv[]);

// Creates the folder and its missing parents; an existing folder is fine.
// Raises "Failed to create directory: " and the path.
void ensureDir(const std::filesystem::path& path);

// target_dir resolved against the executable's folder; empty means that
// folder itself.
std::filesystem::path targetFolder(const std::filesystem::path& exeDir, const Config& config);

}  // namespace fenwarp
