// The clash rule between two accepted CHANGEPOS keys, and the INJURED rule.
#include <gtest/gtest.h>

#include <cstring>

#include "clash_check.h"

namespace {

// Builds a key with only the player and the position set by hand.
ClashKey Key(int player, const char* position) {
    ClashKey key;
    key.player = player;
    std::strcpy(key.position, position);
    return key;
}

// Adds a MIN range. The cases show that both ends count.
ClashKey WithMin(ClashKey key, int from, int to) {
    key.hasMin = 1;
    key.minFrom = from;
    key.minTo = to;
    return key;
}

// Sets one reference condition: 'R' for red, 'Y' for yellow, and any other letter for injured.
ClashKey WithRef(ClashKey key, char which, const char* ref) {
    switch (which) {
        case 'R':
            key.hasRed = 1;
            std::strcpy(key.redRef, ref);
            break;
        case 'Y':
            key.hasYellow = 1;
            std::strcpy(key.yellowRef, ref);
            break;
        default:
            key.hasInjured = 1;
            std::strcpy(key.injuredRef, ref);
            break;
    }
    return key;
}

struct ClashCase {
    const char* name;
    ClashKey earlier;
    ClashKey current;
    bool clash;
};

// A clash needs the same player in different positions, with every condition kind present on both
// sides overlapping. MIN 60..120 and 0..60 meet at 60, while a kind present on one side only rules
// a clash out.
TEST(ClashKeysConflict, SixRules) {
    ClashKey scoreKey = WithMin(Key(5, "MF"), 60, 120);
    scoreKey.hasScore = 1;
    // The score is fixed at 0, and the key keeps MIN 60..120, so it differs from the earlier key
    // only by having SCORE.
    scoreKey.scoreFrom = scoreKey.scoreTo = 0;
    ClashKey shotsLow = Key(5, "MF"), shotsHigh = Key(5, "DF");
    // The low range ends at 9 and the high one starts at 10, so the two SHOTS ranges do not meet.
    shotsLow.hasShots = shotsHigh.hasShots = 1;
    shotsLow.shotsTo = 9;
    shotsHigh.shotsFrom = 10;
    const ClashCase cases[] = {
        {"no conditions, other position", Key(5, "DF"), Key(5, "MF"), true},
        {"same position never", Key(5, "DF"), Key(5, "DF"), false},
        {"other player", Key(5, "DF"), Key(6, "MF"), false},
        {"minute shared at 60", WithMin(Key(5, "DF"), 60, 120), WithMin(Key(5, "MF"), 0, 60), true},
        {"minutes apart", WithMin(Key(5, "DF"), 60, 120), WithMin(Key(5, "MF"), 0, 59), false},
        {"different kinds", WithMin(Key(5, "DF"), 60, 120), scoreKey, false},
        {"kind on one side only", Key(5, "DF"), WithMin(Key(5, "MF"), 0, 60), false},
        {"shots apart", shotsHigh, shotsLow, false},
        {"red same text", WithRef(Key(5, "DF"), 'R', "OGK"), WithRef(Key(5, "MF"), 'R', "OGK"),
         true},
        {"red 5 vs 05", WithRef(Key(5, "DF"), 'R', "5"), WithRef(Key(5, "MF"), 'R', "05"), false},
        {"yellow other text", WithRef(Key(5, "DF"), 'Y', "3"), WithRef(Key(5, "MF"), 'Y', "4"),
         false},
        {"injured any vs 7", WithRef(Key(5, "DF"), 'I', "*"), WithRef(Key(5, "MF"), 'I', "7"),
         true},
        {"injured 7 vs any", WithRef(Key(5, "DF"), 'I', "7"), WithRef(Key(5, "MF"), 'I', "*"),
         true},
        {"injured 6 vs 7", WithRef(Key(5, "DF"), 'I', "6"), WithRef(Key(5, "MF"), 'I', "7"), false},
        {"injured 7 vs 7", WithRef(Key(5, "DF"), 'I', "7"), WithRef(Key(5, "MF"), 'I', "7"), true},
    };
    for (const ClashCase& c : cases) {
        EXPECT_EQ(ClashKeysConflict(c.earlier, c.current), c.clash) << c.name;
    }
}

// A star on either side matches anything. Otherwise the references must be identical text, so 7
// and 07 differ.
TEST(InjuryRefsOverlap, StarMatchesAnyReference) {
    EXPECT_TRUE(InjuryRefsOverlap("*", "7"));
    EXPECT_TRUE(InjuryRefsOverlap("OGK", "*"));
    EXPECT_TRUE(InjuryRefsOverlap("7", "7"));
    EXPECT_FALSE(InjuryRefsOverlap("7", "07"));
    EXPECT_FALSE(InjuryRefsOverlap("6", "7"));
}

}  // namespace
