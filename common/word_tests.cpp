// Tests of sheet and order words against the league's settings globals.
#include <cstring>

#include "commonutils.h"

namespace {

// Exact, case-sensitive comparison against each entry of a fixed list.
template <size_t N>
bool IsOneOf(const char* word, const char* const (&list)[N]) {
    for (const char* candidate : list) {
        if (std::strcmp(word, candidate) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int ValidTactic(const char* word) {
    static const char* const always[] = {"A", "D", "C", "N", "L", "P", "T"};
    static const char* const seventh[] = {"E"};
    // The seven letters are always valid tactics; "E" counts only while tactic_7 is nonzero.
    return IsOneOf(word, always) || (tactic_7 != 0 && IsOneOf(word, seventh)) ? 1 : 0;
}

int ValidPlayerPosition(const char* word) {
    static const char* const always[] = {"GK", "DF", "MF", "FW"};
    static const char* const extra[] = {"DM", "WB", "SK", "AM"};
    // The four extra positions count only while positions is nonzero; ValidOppoPosition below
    // applies the same rule to its own list.
    return IsOneOf(word, always) || (positions != 0 && IsOneOf(word, extra)) ? 1 : 0;
}

int ValidOppoPosition(const char* word) {
    static const char* const always[] = {"OGK", "ODF", "OMF", "OFW", "OPL"};
    static const char* const extra[] = {"ODM", "OWB", "OSK", "OAM"};
    return IsOneOf(word, always) || (positions != 0 && IsOneOf(word, extra)) ? 1 : 0;
}

// Valid numbers run from 1 to MatchTeamSize inclusive: with 16, both 0 and 17 give 0.
int ValidPlayerNumber(int number) {
    if (number > MatchTeamSize) {
        return 0;
    }
    return number < 1 ? 0 : 1;
}

// Only space, tab and line feed count as white space, so a carriage return gives 0; an empty text
// gives 1.
int OnlyWhiteSpace(const char* text) {
    for (; *text != '\0'; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\n') {
            return 0;
        }
    }
    return 1;
}
