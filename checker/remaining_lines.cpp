// The sheet's line reader: the order section as numbered lines.
#include <cstdio>
#include <sstream>
#include <string>

#include "platform.h"
#include "sheet_check.h"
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

}  // namespace

std::vector<SourceLine> ReadRemainingLines(const char* sheetPath, int playerCount) {
    std::vector<SourceLine> lines;
    FILE* file = OpenTextFile(sheetPath);
    // A UTF-8 byte-order mark is no part of the first line; a sheet that
    // cannot be read as text was refused when the check first opened it.
    if (file == nullptr || SkipByteOrderMark(file) != TextStart::Plain) {
        if (file != nullptr) {
            std::fclose(file);
        }
        return lines;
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
        if (state == 2) {
            if (++players == playerCount) {
                state = 3;
            }
        } else {
            ++state;
        }
    }
    return lines;
}
