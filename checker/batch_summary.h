// The lines of the batch summary 1errors.txt and the writing of the file.
#pragma once

#include <set>
#include <string>
#include <vector>

// Pieces of text between line feeds, without them; a line feed at the very
// end gives no empty last line, an empty text no line at all.
std::vector<std::string> SplitLines(const std::string& text);

// Roster codes, ascending, that no sheet code matches.
std::vector<std::string> MissingCodes(const std::set<std::string>& rosterCodes,
                                      const std::set<std::string>& sheetCodes);

// "NUMBER OF SHEETS", the count, the missing codes under
// "<folder> MISSING SHEETS:" when there are any, "--- CHECK RESULTS ---".
std::vector<std::string> SummaryHead(std::size_t sheetCount, const std::string& folderName,
                                     const std::vector<std::string>& missingCodes);

// Appends the lines of one sheet's captured output that the summary keeps:
// each trimmed, without blank ones and without those that hold "correct" in
// any letter case (the success line among them).
void AppendKeptLines(const std::string& captured, std::vector<std::string>& lines);

// Writes the lines as a text stream (the platform's line end between lines,
// none after the last), leaving out lines that are blank once trimmed.
// False when the file cannot be opened, written or closed.
bool WriteSummaryFile(const char* path, const std::vector<std::string>& lines);
