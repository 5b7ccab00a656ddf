#include "run_delete.h"

#include <iostream>

#include "platform.h"

void report_delete(std::ostream& out, const std::string& folder, int value) {
    if (value == 0)
        out << "[OK] Cleared: " << folder << "\n";
    else
        out << "[WARN] Command returned non-zero for: " << folder << " (code " << value << ")\n";
    // Each line shows up as soon as its folder is done, even through a pipe.
    out.flush();
}

int run_delete(const std::string& folder) {
    const int value = clear_folder(folder);
    report_delete(std::cout, folder, value);
    return value;
}
