/*
 * Bounds a team sheet's size: a check on its known size, a read capped just past the bound, and
 * the error text for an oversized sheet.
 */
#include "sheet_size.h"

#include <algorithm>

std::string SheetTooLargeMessage(const char* sheetPath) {
    return "Error: teamsheet file is larger than " + std::to_string(kMaxSheetBytes) + " bytes - " +
           sheetPath + "\n";
}

bool SheetSizeWithinBound(long long size) {
    return size < 0 || static_cast<unsigned long long>(size) <= kMaxSheetBytes;
}

std::string ReadBoundedSheetText(FILE* sheet) {
    std::string text;
    char piece[4096];
    while (text.size() <= kMaxSheetBytes) {
        // The request shrinks near the end so that no more than kMaxSheetBytes + 1 bytes are ever
        // read.
        const std::size_t wanted = std::min(sizeof piece, kMaxSheetBytes + 1 - text.size());
        const std::size_t got = std::fread(piece, 1, wanted, sheet);
        text.append(piece, got);
        if (got < wanted) {
            break;
        }
    }
    return text;
}
