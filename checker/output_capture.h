// Runs one sheet check with standard output captured into a temporary file
// (tmpfile, or its Windows stand-in in the user's temp folder).
#pragma once

#include <string>

struct CapturedCheck {
    // All that the check printed, or one error text (no line feed) when the
    // capture itself failed.
    std::string text;
    // What the check returned; 1 when the capture failed, since then nothing
    // shows the sheet to be correct.
    int status = 1;
};

// Runs RunSingleSheetChecker on sheetPath and takes what it printed.
CapturedCheck CaptureSingleSheetOutput(const std::string& sheetPath);
