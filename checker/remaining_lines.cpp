// The sheet's line reader: the order section as numbered lines.
#include <fstream>

#include "sheet_check.h"

std::vector<SourceLine> ReadRemainingLines(const char* sheetPath, int playerCount) {
    std::vector<SourceLine> lines;
    std::ifstream sheet(sheetPath);
    if (!sheet) {
        return lines;
    }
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
