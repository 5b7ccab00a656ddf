#include "batch_summary.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "batch_names.h"
#include "sheet_check.h"

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> MissingCodes(const std::set<std::string>& rosterCodes,
                                      const std::set<std::string>& sheetCodes) {
    std::vector<std::string> missing;
    std::set_difference(rosterCodes.begin(), rosterCodes.end(), sheetCodes.begin(),
                        sheetCodes.end(), std::back_inserter(missing));
    return missing;
}

std::vector<std::string> SummaryHead(std::size_t sheetCount, const std::string& folderName,
                                     const std::vector<std::string>& missingCodes) {
    std::vector<std::string> head{"NUMBER OF SHEETS", std::to_string(sheetCount)};
    if (!missingCodes.empty()) {
        head.push_back(folderName + " MISSING SHEETS:");
        head.insert(head.end(), missingCodes.begin(), missingCodes.end());
    }
    head.push_back("--- CHECK RESULTS ---");
    return head;
}

void AppendKeptLines(const std::string& captured, std::vector<std::string>& lines) {
    for (const std::string& line : SplitLines(captured)) {
        const std::string trimmed = Trim(line);
        if (!trimmed.empty() && ToLowerStr(trimmed).find("correct") == std::string::npos) {
            lines.push_back(trimmed);
        }
    }
}

bool WriteSummaryFile(const char* path, const std::vector<std::string>& lines) {
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        return false;
    }
    bool ok = true;
    bool first = true;
    for (const std::string& line : lines) {
        if (Trim(line).empty()) {
            continue;
        }
        if (!first && std::fputc('\n', file) == EOF) {
            ok = false;
            break;
        }
        first = false;
        if (std::fwrite(line.data(), 1, line.size(), file) != line.size()) {
            ok = false;
            break;
        }
    }
    // The close flushes the buffer: a full disk often shows only here.
    if (std::fclose(file) != 0) {
        ok = false;
    }
    return ok;
}
