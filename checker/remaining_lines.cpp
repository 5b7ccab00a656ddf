// The sheet's line reader: the order section as numbered lines.
#include <cstdio>
#include <sstream>
#include <string>

#include "platform.h"
#include "sheet_check.h"
#include "sheet_open.h"
#include "sheet_size.h"
#include "text_file.h"

namespace {

// std::getline that also ends a line at a lone carriage return, as Windows
// editors may save it; CR LF stays one line end. False at the end of the
// stream with nothing read.
bool ReadLine(std::istream& stream, std::string& text) {
    text.clear();
    std::streambuf* buffer = stream.rdbuf();
    using Traits = std::streambuf::traits_type;
    bool any = false;
    for (int c = buffer->sbumpc(); c != Traits::eof(); c = buffer->sbumpc()) {
        any = true;
        if (c == '\n') {
            return true;
        }
        if (c == '\r') {
            if (buffer->sgetc() == '\n') {
                buffer->sbumpc();
            }
            return true;
        }
        text += Traits::to_char_type(c);
    }
    return any;
}

// The word reader found the penalty-taker line where each item stands on a
// line of its own. Where two items share a line, or one item is split over
// two, this reader counts lines otherwise and would take another line for it:
// an order (never checked then) or a player line.
bool BeginsWithPenaltyWord(const std::string& text) {
    std::istringstream words(text);
    std::string first;
    return words >> first && first == "PK:";
}

std::string LayoutAdvice(const char* sheetPath) {
    return std::string(
               "put the roster name, the tactic, each player and the \"PK:\" line on lines of "
               "their own - ") +
           sheetPath + "\n";
}

void RequirePenaltyLine(const std::string& text, int lineNumber, const char* sheetPath) {
    if (!BeginsWithPenaltyWord(text)) {
        Fail("Error: line " + std::to_string(lineNumber) +
             " is read as the \"PK:\" line but does not begin with \"PK:\"; " +
             LayoutAdvice(sheetPath));
    }
}

// The sheet ended before the line counted as the penalty-taker line. Nothing
// is lost when its last line is the "PK:" line; any other last line is an
// order that was counted among the players.
void RequireNothingAfterPenaltyLine(int lastNonBlank, const std::string& lastText,
                                    const char* sheetPath) {
    if (lastNonBlank == 0) {
        // Emptied since the word reader read it.
        Fail(SheetEmptyMessage(sheetPath));
    }
    if (!BeginsWithPenaltyWord(lastText)) {
        Fail("Error: the teamsheet ends at line " + std::to_string(lastNonBlank) +
             " before a line is read as the \"PK:\" line; " + LayoutAdvice(sheetPath));
    }
}

}  // namespace

std::vector<SourceLine> ReadRemainingLines(const char* sheetPath, int playerCount) {
    std::vector<SourceLine> lines;
    FILE* file = OpenTextFile(sheetPath);
    // A UTF-8 byte-order mark is no part of the first line. The sheet was read
    // as text a moment ago; one that is gone or changed since (a download
    // still running into the folder) gets the error of the first reading,
    // never an empty order section.
    const TextStart start = file != nullptr ? SkipByteOrderMark(file) : TextStart::Unreadable;
    if (start != TextStart::Plain) {
        if (file != nullptr) {
            std::fclose(file);
        }
        Fail(SheetOpenError(start, sheetPath));
    }
    // Never more than the bound is held: a sheet that grew past it since the
    // check opened it is refused here.
    const std::string content = ReadBoundedSheetText(file);
    std::fclose(file);
    if (content.size() > kMaxSheetBytes) {
        Fail(SheetTooLargeMessage(sheetPath));
    }
    if (content.find('\0') != std::string::npos) {
        Fail(SheetNotTextMessage(sheetPath));
    }
    std::istringstream sheet(content);
    // 0 start, 1 after the roster name, 2 in the player lines,
    // 3 after the last player, 4 after the penalty-taker line.
    int state = 0;
    int players = 0;
    int lineNumber = 0;
    int lastNonBlank = 0;
    std::string lastNonBlankText;
    std::string text;
    while (ReadLine(sheet, text)) {
        ++lineNumber;
        if (state == 4) {
            lines.push_back(SourceLine{lineNumber, text});
            continue;
        }
        if (Trim(text).empty()) {
            continue;
        }
        lastNonBlank = lineNumber;
        lastNonBlankText = text;
        if (state == 2) {
            if (++players == playerCount) {
                state = 3;
            }
        } else if (++state == 4) {
            RequirePenaltyLine(text, lineNumber, sheetPath);
        }
    }
    if (state < 4) {
        RequireNothingAfterPenaltyLine(lastNonBlank, lastNonBlankText, sheetPath);
    }
    return lines;
}
