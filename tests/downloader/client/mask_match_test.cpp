// File masks: "*" and "?" over whole names, ASCII letters in either case.
#include <gtest/gtest.h>

#include "mask_match.h"

namespace {

// One row holds a mask, a name, and whether the whole name must match.
struct MaskCase {
    const char* mask;
    const char* name;
    bool matches;
};

class MaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskTest, Matches) {
    EXPECT_EQ(matchFileMask(GetParam().mask, GetParam().name), GetParam().matches)
        << GetParam().mask << " vs " << GetParam().name;
}

// A star may match nothing: * matches the empty name and *.txt matches .txt. A question mark takes
// exactly one byte. Matching is anchored at both ends, so a.txt.bak fails. Case folding covers
// ASCII letters only, and other bytes are compared exactly even where they differ the way a
// capital differs from a small letter.
INSTANTIATE_TEST_SUITE_P(
    Masks, MaskTest,
    ::testing::Values(MaskCase{"*.txt", "arssht.txt", true}, MaskCase{"*.txt", "ARSSHT.TXT", true},
                      MaskCase{"*.txt", ".txt", true}, MaskCase{"*.txt", "a.txt.bak", false},
                      MaskCase{"*.txt", "a.tx", false}, MaskCase{"*.txt", "a.txt.txt", true},
                      MaskCase{"*", "", true}, MaskCase{"*", "anything", true},
                      MaskCase{"?", "", false}, MaskCase{"???.txt", "ars.txt", true},
                      MaskCase{"???.txt", "arse.txt", false}, MaskCase{"a*b*c", "abc", true},
                      MaskCase{"a*b*c", "axxbyyc", true}, MaskCase{"a*b*c", "axxbyy", false},
                      MaskCase{"*sht.txt", "ars_sht.txt", true}, MaskCase{"**x", "x", true},
                      MaskCase{"x.txt", "X.TXT", true}, MaskCase{"x.txt", "y.txt", false},
                      MaskCase{"\xc3\xa9*", "\xc3\xa9t\xc3\xa9", true},
                      MaskCase{"\xc3\xa9*", "\xc3\x89t", false}));

// Naive backtracking would try a vast number of star placements over 20000 letters before the
// final b fails. This test only finishes quickly if the matcher avoids that.
TEST(MaskTest, LongHostileNamesStayFast) {
    const std::string name(20000, 'a');
    EXPECT_FALSE(matchFileMask("*a*a*a*a*a*a*b", name));
    EXPECT_TRUE(matchFileMask("*a*a*a*a*a*a*", name));
}

TEST(MaskTest, TellsMasksFromNames) {
    EXPECT_TRUE(isFileMask("*.txt"));
    EXPECT_TRUE(isFileMask("a?.txt"));
    EXPECT_FALSE(isFileMask("ars.txt"));
    // The empty string holds no wildcard, so it counts as no mask.
    EXPECT_FALSE(isFileMask(""));
}

}  // namespace
