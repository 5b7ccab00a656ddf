// Rejects two conditional CHANGEPOS orders that move one player to different
// positions under conditions that can hold together.
#pragma once

#include <string>
#include <vector>

#include "sheet_check.h"

// One accepted conditional CHANGEPOS line. Texts keep at most 7 characters.
struct ClashKey {
    int lineNumber = 0;
    int player = 0;
    char position[8] = "";
    int minFrom = 0;
    int minTo = 120;
    int scoreFrom = -20;
    int scoreTo = 20;
    int shotsFrom = 0;
    int shotsTo = 200;
    int hasMin = 0;
    int hasScore = 0;
    int hasShots = 0;
    int hasRed = 0;
    char redRef[8] = "";
    int hasYellow = 0;
    char yellowRef[8] = "";
    int hasInjured = 0;
    char injuredRef[8] = "";
};

// The clash rule: same player, different position, the same condition kinds,
// overlapping ranges, equal RED/YELLOW texts, and INJURED texts equal or "*".
bool ClashKeysConflict(const ClashKey& earlier, const ClashKey& current);

// Reads the lines leniently (anything but an accepted conditional CHANGEPOS
// is passed over) and raises the first condition error or clash through Fail.
void CheckConditionalClashes(const std::vector<SourceLine>& lines);

// The INJURED part of the clash rule on whole texts: "*" matches any reference.
bool InjuryRefsOverlap(const std::string& first, const std::string& second);
