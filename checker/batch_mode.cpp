#include "batch_mode.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "batch_names.h"
#include "batch_summary.h"
#include "output_capture.h"
#include "platform.h"

namespace fs = std::filesystem;

namespace {

const char* const kSummaryFile = "1errors.txt";

struct FolderFiles {
    std::vector<fs::path> sheets;
    std::vector<fs::path> rosters;
};

// Regular files only (a link counts as what it points to); sub-folders are
// never entered. False when the folder cannot be listed.
bool ScanFolder(const fs::path& folder, FolderFiles& files) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) {
        return false;
    }
    for (; it != fs::directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) {
            continue;
        }
        try {
            if (IsSheetFile(it->path())) {
                files.sheets.push_back(it->path());
            } else if (IsExpectedRosterFile(it->path())) {
                files.rosters.push_back(it->path());
            }
        } catch (const std::exception&) {
            // A name without a UTF-8 form can be neither sheet nor roster.
        }
    }
    return !error;
}

// Ascending by lower-cased file name, bytes compared unsigned; the exact
// name breaks ties so that every run gives the same order.
void SortByLowerName(std::vector<fs::path>& paths) {
    std::sort(paths.begin(), paths.end(), [](const fs::path& a, const fs::path& b) {
        const std::string nameA = FileNameOf(a);
        const std::string nameB = FileNameOf(b);
        const int byLower = ToLowerStr(nameA).compare(ToLowerStr(nameB));
        return byLower != 0 ? byLower < 0 : nameA < nameB;
    });
}

std::set<std::string> CodesOf(const std::vector<fs::path>& paths) {
    std::set<std::string> codes;
    for (const fs::path& path : paths) {
        codes.insert(GetCodeFromPath(path));
    }
    return codes;
}

}  // namespace

int RunBatchMode() {
    std::error_code error;
    const fs::path folder = fs::current_path(error);
    std::string folderName;
    FolderFiles files;
    try {
        folderName = FileNameOf(folder);
    } catch (const std::exception&) {
        error = std::make_error_code(std::errc::illegal_byte_sequence);
    }
    if (error || !ScanFolder(folder, files)) {
        std::printf("Error: can't list the current folder\n");
        return 1;
    }
    SortByLowerName(files.sheets);
    SortByLowerName(files.rosters);

    std::vector<std::string> lines =
        SummaryHead(files.sheets.size(), folderName,
                    MissingCodes(CodesOf(files.rosters), CodesOf(files.sheets)));

    for (const fs::path& sheet : files.sheets) {
        lines.push_back(GetCodeFromPath(sheet));
        // The check opens the sheet with the C runtime's fopen, which takes
        // the narrow (on Windows, ANSI) form of the name.
        const std::string name = NarrowFileName(FileNameOf(sheet));
        const CapturedCheck check = CaptureSingleSheetOutput(name);
        AppendSheetResult(name, check.text, check.status, lines);
    }

    if (!ReplaceSummaryFile(kSummaryFile, lines)) {
        std::printf("Error: can't write summary file - %s\n", kSummaryFile);
        return 1;
    }
    std::printf("Batch check complete. Output written to %s\n", kSummaryFile);
    return 0;
}
