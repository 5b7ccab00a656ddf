// The bound on a team sheet's size, so that no sheet can stall a run.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// Real sheets hold a few KB: some twenty player lines and a few dozen
// orders. 64 KiB is far above any of them. The bound keeps the work of one
// check small even for the costliest content: every conditional SUB replays
// the earlier orders its condition implies, so that work grows with the
// square of the number of orders; a sheet at the bound made only of SUB
// orders that every later SUB replays takes about a second.
constexpr std::size_t kMaxSheetBytes = 64 * 1024;

// "Error: teamsheet file is larger than 65536 bytes - PATH" and a line feed.
std::string SheetTooLargeMessage(const char* sheetPath);

// Whether a sheet of that size in bytes (as OpenTextFile found it) is within
// the bound. A size that cannot be told (-1) passes: the reading of the order
// section is bounded all the same.
bool SheetSizeWithinBound(long long size);

// The rest of the open sheet, read to the end of its text but never more
// than kMaxSheetBytes + 1 characters: a longer result means a sheet over the
// bound. A NUL byte is kept, for the caller to refuse the sheet.
std::string ReadBoundedSheetText(FILE* sheet);
