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
// each trimmed, without blank ones and without the check's own success line
// for that sheet ("The teamsheet NAME is correct", NAME as batch mode passed
// it to the check). When the check returned non-zero and no line is kept,
// an error line stands in, so a failed sheet never reads as correct.
void AppendSheetResult(const std::string& sheetName, const std::string& captured, int checkStatus,
                       std::vector<std::string>& lines);

// Puts the summary at path only once it is written whole: where path is a
// regular file or missing, the lines go to path + ".new" first, which then
// takes its place, so a full disk leaves the earlier summary as it was. A
// file that cannot be opened for writing is left unchanged. Anything else
// at path (a link, a device) is written through in place. False when the
// summary is not in place.
bool ReplaceSummaryFile(const char* path, const std::vector<std::string>& lines);

// Writes the lines as a text stream (the platform's line end between lines,
// none after the last), leaving out lines that are blank once trimmed.
// False when the file cannot be opened, written or closed.
bool WriteSummaryFile(const char* path, const std::vector<std::string>& lines);
