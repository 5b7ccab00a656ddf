/*
 * Builds the error texts for a teamsheet that cannot be opened, is in UTF-16, is empty or holds a
 * NUL byte; each ends with the sheet path and a line feed.
 */
#include "sheet_open.h"

std::string SheetOpenError(TextStart start, const char* sheetPath) {
    // Any start other than Utf16 is reported as a failed opening.
    if (start == TextStart::Utf16) {
        return std::string("Error: teamsheet is in UTF-16; save it as ANSI or UTF-8 - ") +
               sheetPath + "\n";
    }
    return std::string("Error: can't open teamsheet file - ") + sheetPath + "\n";
}

std::string SheetEmptyMessage(const char* sheetPath) {
    return std::string("Error: teamsheet is empty or invalid - ") + sheetPath + "\n";
}

std::string SheetNotTextMessage(const char* sheetPath) {
    return std::string(
               "Error: teamsheet is not a text file (it holds a NUL byte); save it as "
               "ANSI or UTF-8 - ") +
           sheetPath + "\n";
}
