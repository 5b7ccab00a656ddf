#include "current_folder_guard.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Whether `folder` names the same folder as `start` or any folder above it.
bool is_at_or_above(const fs::path& folder, const fs::path& start) {
    for (fs::path above = start;; above = above.parent_path()) {
        // Same volume and same file: links and junctions are seen through.
        std::error_code ec;
        if (fs::equivalent(folder, above, ec)) return true;
        if (!above.has_relative_path()) return false;  // the root was the last
    }
}

}  // namespace

bool holds_current_folder(const std::string& folder) {
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    if (ec) return false;
    // The current folder's path as the system gave it, and without links,
    // since either may name an ancestor that the other does not.
    std::vector<fs::path> starts{here};
    const fs::path resolved = fs::canonical(here, ec);
    if (!ec && resolved != here) starts.push_back(resolved);
    for (const fs::path& start : starts) {
        if (is_at_or_above(folder, start)) return true;
    }
    return false;
}
