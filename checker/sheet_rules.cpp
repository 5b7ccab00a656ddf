// The error convention and the word-level tests of a team sheet.
#include <cctype>
#include <cstring>
#include <stdexcept>

#include "commonutils.h"
#include "sheet_check.h"

// Every check failure goes through this exception, which RunSingleSheetChecker catches as
// std::exception and prints.
void Fail(const std::string& message) {
    throw std::runtime_error(message);
}

std::string Trim(const std::string& text) {
    // The cast keeps bytes above 127 from reaching isspace as negative values.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t first = 0;
    while (first < text.size() && blank(text[first])) {
        ++first;
    }
    size_t last = text.size();
    // last stops at first, so an all-blank text gives an empty result.
    while (last > first && blank(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

void VerifyPosition(const char* position, const char* name) {
    for (const char* legal : {"GK", "DF", "MF", "FW"}) {
        if (std::strcmp(position, legal) == 0) {
            return;
        }
    }
    if (positions != 0 && (std::strcmp(position, "DM") == 0 || std::strcmp(position, "AM") == 0)) {
        return;
    }
    Fail(std::string("Error: Player ") + name + " has an illegal position - " + position + "\n");
}

void VerifyNames(const SheetNames& names) {
    // The count is clamped to 0 through 25, the size of SheetNames, so the loops never index past
    // the array.
    const int count = MatchTeamSize < 0 ? 0 : (MatchTeamSize > 25 ? 25 : MatchTeamSize);
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            // The first match in i order fails, naming the duplicate name.
            if (i != j && std::strcmp(names[i].data(), names[j].data()) == 0) {
                Fail(std::string("Error: Player ") + names[i].data() +
                     " is listed twice in the teamsheet");
            }
        }
    }
}

void VerifyTactic(const char* tactic) {
    for (const char* legal : {"A", "D", "C", "N", "L", "P"}) {
        if (std::strcmp(tactic, legal) == 0) {
            return;
        }
    }
    // "E" is accepted only while the Tactic_7 setting is on.
    if (tactic_7 != 0 && std::strcmp(tactic, "E") == 0) {
        return;
    }
    Fail(std::string("Error: Illegal tactic specified - ") + tactic + "\n");
}
