#include "folder_emptier.h"

#include <vector>

namespace fs = std::filesystem;

void remove_entry_tree(const fs::path& entry, std::error_code& ec) {
    // remove_all never follows a symbolic link: it removes the link itself,
    // so whatever a link points at outside the folder stays untouched.
    fs::remove_all(entry, ec);
}

int empty_folder(const fs::path& folder, const EntryRemover& remove_entry) {
    std::error_code ec;
    const fs::file_status st = fs::status(folder, ec);
    if (st.type() == fs::file_type::not_found) return 0;
    if (ec) return 1;
    if (!fs::is_directory(st)) return 0;

    // List first, remove afterwards: removing while the listing runs leaves
    // which entries it still sees unspecified.
    bool failed = false;
    std::vector<fs::path> entries;
    fs::directory_iterator it(folder, ec);
    const fs::directory_iterator end;
    for (; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    if (ec) failed = true;

    for (const fs::path& entry : entries) {
        std::error_code entry_ec;
        remove_entry(entry, entry_ec);
        if (entry_ec) failed = true;
    }
    return failed ? 1 : 0;
}
