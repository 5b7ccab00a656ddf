// The errors of a sheet that cannot be read as text, shared by the check's
// first reading and the line reader's second one.
#pragma once

#include <string>

#include "text_file.h"

// The error line for a sheet whose opening gave `start` (not Plain): the
// UTF-16 error, else "Error: can't open teamsheet file - PATH"; with its
// line feed.
std::string SheetOpenError(TextStart start, const char* sheetPath);

// "Error: teamsheet is empty or invalid - PATH" and a line feed.
std::string SheetEmptyMessage(const char* sheetPath);

// "Error: teamsheet is not a text file (it holds a NUL byte); save it as
// ANSI or UTF-8 - PATH" and a line feed.
std::string SheetNotTextMessage(const char* sheetPath);
