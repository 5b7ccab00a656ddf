#include "current_folder_guard.h"

namespace fs = std::filesystem;

namespace {

enum class Match { Same, Different, Unknown };

Match compare(const fs::path& folder, const fs::path& road, const SameFolderTest& same_folder) {
    std::error_code ec;
    const bool same = same_folder(folder, road, ec);
    if (ec) return Match::Unknown;
    return same ? Match::Same : Match::Different;
}

// Whether `folder` is one of the folders from the current folder up to the
// root, whose absolute path is `start`. Each folder above is reached two
// ways: by its absolute path, and by climbing with ".." from the current
// folder. A folder on the way that the user may not search blocks the
// absolute paths below it and the climb above it, so together the two ways
// still reach every folder; one that neither way reaches cannot be ruled
// out and counts as a match.
bool is_at_or_above(const fs::path& folder, const fs::path& start,
                    const SameFolderTest& same_folder) {
    fs::path climb = ".";
    for (fs::path above = start;; above = above.parent_path(), climb /= "..") {
        // Same volume and same file: links and junctions are seen through.
        const Match by_path = compare(folder, above, same_folder);
        if (by_path == Match::Same) return true;
        const Match by_climb = compare(folder, climb, same_folder);
        if (by_climb == Match::Same) return true;
        if (by_path == Match::Unknown && by_climb == Match::Unknown) return true;
        if (!above.has_relative_path()) return false;  // the root was the last
    }
}

}  // namespace

bool holds_current_folder(const std::string& folder) {
    return holds_current_folder(folder,
                                [](const fs::path& a, const fs::path& b, std::error_code& ec) {
                                    return fs::equivalent(a, b, ec);
                                });
}

bool holds_current_folder(const std::string& folder, const SameFolderTest& same_folder) {
    std::error_code ec;
    const fs::file_status st = fs::status(folder, ec);
    // Nothing there, or no folder: nothing that could be emptied.
    if (st.type() == fs::file_type::not_found) return false;
    if (ec) return true;
    if (!fs::is_directory(st)) return false;

    const fs::path here = fs::current_path(ec);
    if (ec) return true;
    if (is_at_or_above(folder, here, same_folder)) return true;
    // The path without links may name folders above that the system's path
    // does not. Resolving it fails when a folder on the way cannot be
    // searched; the system's path then serves alone.
    const fs::path resolved = fs::canonical(here, ec);
    return !ec && resolved != here && is_at_or_above(folder, resolved, same_folder);
}
