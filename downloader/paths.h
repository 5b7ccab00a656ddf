// Path settings, the file test every reader shares, and where the console
// FTP client is looked for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "config.h"

namespace fenwarp {

// True only for an existing regular file (links followed); never raises.
bool fileExists(const std::filesystem::path& path);

// A path as UTF-8 text, for messages and scripts.
std::string pathToUtf8(const std::filesystem::path& path);

// A path setting of prematch.ini: relative ones are taken from the
// executable's folder, never from the current folder.
std::filesystem::path resolvePathSetting(const std::filesystem::path& exeDir,
                                         const std::string& setting);

// The first existing client of: winscp_com, exeDir/WinSCP/WinSCP.com,
// exeDir/WinSCP.com, and WinSCP/WinSCP.com in the two Program Files folders.
std::optional<std::filesystem::path> findWinSCPCom(const std::filesystem::path& exeDir,
                                                   const Config& config);

}  // namespace fenwarp
