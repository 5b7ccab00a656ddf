// The sheet's line reader: the order section as numbered lines.
#include <cstdio>
#include <sstream>
#include <string>

#include "platform.h"
#include "sheet_check.h"
#include "sheet_size.h"

std::vector<SourceLine> ReadRemainingLines(const char* sheetPath, int playerCount) {
    std::vector<SourceLine> lines;
    FILE* file = OpenTextFile(sheetPath);
    if (file == nullptr) {
        return lines;
    }
    // Never more than the bound is held: a sheet that grew past it since the
    // check opened it is refused here.
    const std::string content = ReadBoundedSheetText(file);
    std::fclose(file);
    if (content.size() > kMaxSheetBytes) {
        Fail(SheetTooLargeMessage(sheetPath));
    }
    std::istringstream sheet(content);
    // 0 start, 1 after the roster name, 2 in the player lines,
    // 3 after the last player, 4 after the penalty-taker line.
    int state = 0;
    int players = 0;
    int lineNumber = 0;
    std::string text;
    while (std::getline(sheet, text)) {
        ++lineNumber;
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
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
