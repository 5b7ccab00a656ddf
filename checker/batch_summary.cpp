/*
 * Builds the lines of the batch summary and puts them on disk. The head comes first: the sheet
 * count and any roster codes without a sheet. After the head, each sheet adds its code and the
 * output lines of its check that survive filtering. ReplaceSummaryFile writes the whole list to a
 * draft and renames the draft over the old summary, so a failed write leaves the earlier file
 * intact. WriteSummaryFile skips lines that are blank once trimmed, so the file holds no empty
 * lines.
 */
#include "batch_summary.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "batch_names.h"
#include "sheet_check.h"

namespace fs = std::filesystem;

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The loop stops at the end of the text, not after the last line feed. So "a\nb\n" gives "a"
    // and "b" with no empty third piece.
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
    // set_difference needs sorted inputs, which std::set gives. Rosters {ABC, DEF} against sheets
    // {ABC} leave {DEF}.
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

void AppendSheetResult(const std::string& sheetName, const std::string& captured, int checkStatus,
                       std::vector<std::string>& lines) {
    // Only the exact line is dropped: an error line may quote a sheet or a
    // player whose name holds "correct".
    const std::string successLine = "The teamsheet " + sheetName + " is correct";
    bool kept = false;
    for (const std::string& line : SplitLines(captured)) {
        // Lines are trimmed before the compare, so the success line still matches when the output
        // has leading spaces or a trailing carriage return.
        const std::string trimmed = Trim(line);
        if (!trimmed.empty() && trimmed != successLine) {
            lines.push_back(trimmed);
            kept = true;
        }
    }
    if (checkStatus != 0 && !kept) {
        lines.push_back("Error: the sheet failed its check but no reason was captured");
    }
}

bool ReplaceSummaryFile(const char* path, const std::vector<std::string>& lines) {
    std::error_code error;
    // symlink_status does not follow links, so a link at path is seen as a link and written
    // through in place. A missing path gives not_found. Any other error gives file_type::none,
    // which also takes the in-place branch.
    const fs::file_type type = fs::symlink_status(path, error).type();
    if (type != fs::file_type::regular && type != fs::file_type::not_found) {
        return WriteSummaryFile(path, lines);
    }
    if (type == fs::file_type::regular) {
        // Writing in place would fail on it, so it is not replaced either.
        std::FILE* probe = std::fopen(path, "r+");
        if (probe == nullptr) {
            return false;
        }
        std::fclose(probe);
    }
    // The draft's name is batch mode's own: a draft left by an earlier run
    // is overwritten, but nothing else of that name is written through.
    const std::string draft = std::string(path) + ".new";
    const fs::file_type draftType = fs::symlink_status(draft, error).type();
    if (draftType != fs::file_type::regular && draftType != fs::file_type::not_found) {
        return false;
    }
    if (!WriteSummaryFile(draft.c_str(), lines)) {
        std::remove(draft.c_str());
        return false;
    }
    // On failure the draft is removed so that no stray ".new" file stays behind. In that case the
    // earlier summary at path is untouched.
    fs::rename(draft, path, error);
    if (error) {
        std::remove(draft.c_str());
        return false;
    }
    return true;
}

bool WriteSummaryFile(const char* path, const std::vector<std::string>& lines) {
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        return false;
    }
    bool ok = true;
    bool first = true;
    for (const std::string& line : lines) {
        // A blank line is skipped before the separator is written, so it adds no empty line and
        // does not count as the first line.
        if (Trim(line).empty()) {
            continue;
        }
        // The separator goes before each line except the first, so no line end follows the last
        // line.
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
