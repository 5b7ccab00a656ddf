/*
 * Checks the word and number validators from commonutils against fixed tables. Each word case runs
 * twice, once with the globals tactic_7 and positions both at 0 and once with both at 3, because
 * some words count only while they are set. ValidPlayerNumber is checked against MatchTeamSize,
 * and OnlyWhiteSpace on its own.
 */
#include <gtest/gtest.h>

#include "commonutils.h"

namespace {

struct WordCase {
    int (*test)(const char*);
    const char* word;
    int whenOff;  // result while the global is 0
    int whenOn;   // result while the global is non-zero
};

class WordTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(WordTest, AcceptsTheListedWordsOnly) {
    const WordCase& c = GetParam();
    // Both globals are set together, so a row cannot show which one a word depends on.
    tactic_7 = positions = 0;
    EXPECT_EQ(c.test(c.word), c.whenOff) << '"' << c.word << "\" off";
    tactic_7 = positions = 3;
    EXPECT_EQ(c.test(c.word), c.whenOn) << '"' << c.word << "\" on";
    // Reset to 0 so that later tests start from the off state.
    tactic_7 = positions = 0;
}

// Words must match exactly: lower case, longer words and the empty word are refused, and E passes
// only while the globals are set.
INSTANTIATE_TEST_SUITE_P(
    Tactic, WordTest,
    ::testing::Values(WordCase{ValidTactic, "A", 1, 1}, WordCase{ValidTactic, "D", 1, 1},
                      WordCase{ValidTactic, "C", 1, 1}, WordCase{ValidTactic, "N", 1, 1},
                      WordCase{ValidTactic, "L", 1, 1}, WordCase{ValidTactic, "P", 1, 1},
                      WordCase{ValidTactic, "T", 1, 1}, WordCase{ValidTactic, "E", 0, 1},
                      WordCase{ValidTactic, "a", 0, 0}, WordCase{ValidTactic, "AD", 0, 0},
                      WordCase{ValidTactic, "", 0, 0}, WordCase{ValidTactic, "B", 0, 0}));

// GK, DF, MF and FW always pass; DM, WB, SK and AM pass only while the globals are set; an
// opponent word with its O prefix is refused here.
INSTANTIATE_TEST_SUITE_P(
    PlayerPosition, WordTest,
    ::testing::Values(
        WordCase{ValidPlayerPosition, "GK", 1, 1}, WordCase{ValidPlayerPosition, "DF", 1, 1},
        WordCase{ValidPlayerPosition, "MF", 1, 1}, WordCase{ValidPlayerPosition, "FW", 1, 1},
        WordCase{ValidPlayerPosition, "DM", 0, 1}, WordCase{ValidPlayerPosition, "WB", 0, 1},
        WordCase{ValidPlayerPosition, "SK", 0, 1}, WordCase{ValidPlayerPosition, "AM", 0, 1},
        WordCase{ValidPlayerPosition, "df", 0, 0}, WordCase{ValidPlayerPosition, "GKK", 0, 0},
        WordCase{ValidPlayerPosition, "", 0, 0}, WordCase{ValidPlayerPosition, "ODF", 0, 0}));

// Opponent words are the position words with O in front, plus OPL, which is always accepted; a
// bare DF is refused.
INSTANTIATE_TEST_SUITE_P(
    OppoPosition, WordTest,
    ::testing::Values(
        WordCase{ValidOppoPosition, "OGK", 1, 1}, WordCase{ValidOppoPosition, "ODF", 1, 1},
        WordCase{ValidOppoPosition, "OMF", 1, 1}, WordCase{ValidOppoPosition, "OFW", 1, 1},
        WordCase{ValidOppoPosition, "OPL", 1, 1}, WordCase{ValidOppoPosition, "ODM", 0, 1},
        WordCase{ValidOppoPosition, "OWB", 0, 1}, WordCase{ValidOppoPosition, "OSK", 0, 1},
        WordCase{ValidOppoPosition, "OAM", 0, 1}, WordCase{ValidOppoPosition, "DF", 0, 0},
        WordCase{ValidOppoPosition, "opl", 0, 0}, WordCase{ValidOppoPosition, "", 0, 0}));

TEST(ValidPlayerNumberTest, BoundsAreOneAndMatchTeamSize) {
    // Valid numbers run from 1 to MatchTeamSize inclusive, and each bound is checked from both
    // sides.
    MatchTeamSize = 16;
    EXPECT_EQ(ValidPlayerNumber(0), 0);
    EXPECT_EQ(ValidPlayerNumber(1), 1);
    EXPECT_EQ(ValidPlayerNumber(16), 1);
    EXPECT_EQ(ValidPlayerNumber(17), 0);
    EXPECT_EQ(ValidPlayerNumber(-3), 0);
    // INT_MIN is written as -2147483647 - 1 because 2147483648 does not fit in an int, so negating
    // that literal would not give an int.
    EXPECT_EQ(ValidPlayerNumber(-2147483647 - 1), 0);
    MatchTeamSize = 22;
    EXPECT_EQ(ValidPlayerNumber(22), 1);
    EXPECT_EQ(ValidPlayerNumber(23), 0);
}

TEST(OnlyWhiteSpaceTest, BlankTabAndLineFeedOnly) {
    EXPECT_EQ(OnlyWhiteSpace(""), 1);
    EXPECT_EQ(OnlyWhiteSpace(" "), 1);
    EXPECT_EQ(OnlyWhiteSpace("\t"), 1);
    EXPECT_EQ(OnlyWhiteSpace("\n"), 1);
    EXPECT_EQ(OnlyWhiteSpace(" \t\n \n"), 1);
    // Only blank, tab and LF count: CR or vertical tab makes the result 0, and the empty string
    // gives 1.
    EXPECT_EQ(OnlyWhiteSpace("\r"), 0);
    EXPECT_EQ(OnlyWhiteSpace(" \r\n"), 0);
    EXPECT_EQ(OnlyWhiteSpace("\v"), 0);
    EXPECT_EQ(OnlyWhiteSpace(" a"), 0);
    EXPECT_EQ(OnlyWhiteSpace("a "), 0);
}

}  // namespace
