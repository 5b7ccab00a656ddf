#include "run_delete.h"

#include <iostream>

#include "current_folder_guard.h"
#include "platform.h"

namespace {

// The value reported for a folder that is refused.
constexpr int kRefusedCode = 1;

}  // namespace

void report_delete(std::ostream& out, const std::string& folder, int value) {
    if (value == 0)
        out << "[OK] Cleared: " << folder << "\n";
    else
        out << "[WARN] Command returned non-zero for: " << folder << " (code " << value << ")\n";
    // Each line shows up as soon as its folder is done, even through a pipe.
    out.flush();
}

int run_delete(const std::string& folder) {
    // A folder that holds the current folder is never emptied: the league's
    // files, and the working folders themselves, would go with it.
    const int value = holds_current_folder(folder) ? kRefusedCode : clear_folder(folder);
    report_delete(std::cout, folder, value);
    return value;
}
