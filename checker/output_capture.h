// Runs one sheet check with standard output captured into a temporary file
// (tmpfile, or its Windows stand-in in the user's temp folder).
#pragma once

#include <string>

// All that RunSingleSheetChecker printed for sheetPath, or one of the four
// capture error texts (no line feed) when the capture itself fails.
std::string CaptureSingleSheetOutput(const std::string& sheetPath);
