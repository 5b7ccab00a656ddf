/*
 * Resolves path settings against the executable's folder and searches a fixed candidate list for
 * the client, returning the first candidate that is an existing regular file.
 */
#include "paths.h"

#include <system_error>
#include <vector>

#include "platform.h"

namespace fenwarp {

namespace fs = std::filesystem;

bool fileExists(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    return !ec && fs::is_regular_file(status);
}

std::string pathToUtf8(const fs::path& path) {
    return path.u8string();
}

fs::path resolvePathSetting(const fs::path& exeDir, const std::string& setting) {
    // Converted to the native form first so non-ASCII settings keep their characters on Windows; a
    // relative setting is joined to exeDir, never the current folder.
    fs::path path(utf8ToWide(setting));
    if (!path.is_absolute()) {
        path = exeDir / path;
    }
    return path;
}

std::optional<fs::path> findWinSCPCom(const fs::path& exeDir, const Config& config) {
    std::vector<fs::path> candidates;
    if (!config.winscpCom.empty()) {
        candidates.push_back(resolvePathSetting(exeDir, config.winscpCom));
    }
    candidates.push_back(exeDir / "WinSCP" / "WinSCP.com");
    candidates.push_back(exeDir / "WinSCP.com");
    // An unset or empty variable adds no candidate.
    for (const char* variable : {"ProgramFiles", "ProgramFiles(x86)"}) {
        if (std::optional<fs::path> folder = environmentFolder(variable)) {
            candidates.push_back(*folder / "WinSCP" / "WinSCP.com");
        }
    }
    for (const fs::path& candidate : candidates) {
        if (fileExists(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace fenwarp
