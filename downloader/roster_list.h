// The club list: which roster files the rosters job downloads.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "config.h"

namespace fenwarp {

// Reads the club list named by rosters_file and gives the remote roster
// paths in order of first appearance, without duplicates. Raises on a
// missing, unreadable, malformed or empty list.
std::vector<std::string> loadRosterSources(const std::filesystem::path& exeDir,
                                           const Config& config);

}  // namespace fenwarp
