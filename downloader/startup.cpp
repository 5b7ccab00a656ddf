/*
 * Start-up helpers: pick the competition from the first argument or from folder names, create
 * folders, and resolve the download folder from the settings.
 */
#include "startup.h"

#include <set>
#include <stdexcept>
#include <system_error>

#include "paths.h"

namespace fenwarp {

namespace fs = std::filesystem;

std::optional<CompetitionInfo> detectCompetition(const fs::path& exeDir, int argc,
                                                 const char* const argv[]) {
    const std::set<std::string> keys = competitionKeys();
    if (argc > 1) {
        // An argument that names no competition is not an error; the folder names are tried next.
        const std::string key = toLower(trim(argv[1]));
        if (keys.count(key) != 0) {
            return competitionInfo(key);
        }
    }
    // The executable's folder is checked before its parent; folder names are lower-cased but not
    // trimmed.
    for (const fs::path& folder : {exeDir, exeDir.parent_path()}) {
        const std::string name = toLower(pathToUtf8(folder.filename()));
        if (keys.count(name) != 0) {
            return competitionInfo(name);
        }
    }
    return std::nullopt;
}

void ensureDir(const fs::path& path) {
    std::error_code ec;
    // create_directories reports no error for a folder that already exists.
    fs::create_directories(path, ec);
    if (ec) {
        throw std::runtime_error("Failed to create directory: " + pathToUtf8(path));
    }
}

fs::path targetFolder(const fs::path& exeDir, const Config& config) {
    if (config.targetDir.empty()) {
        return exeDir;
    }
    return resolvePathSetting(exeDir, config.targetDir);
}

}  // namespace fenwarp
