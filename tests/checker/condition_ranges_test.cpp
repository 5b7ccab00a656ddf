// Range narrowing of MIN, SCORE and SHOTS conditions and the overlap test.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "commonutils.h"
#include "condition_ranges.h"
#include "order_parser.h"

namespace {

struct ConstraintCase {
    int lower, upper;
    const char* sign;
    int value;
    int result, newLower, newUpper;
};

// >= and => only raise the lower bound, <= and =< only lower the upper bound, and = sets both ends
// whatever the old range was. A return of 0 marks an emptied range, where the changed bounds still
// stay written, or a sign it refuses, such as > or ==. For example, 0..120 with >= 121 becomes
// 121..120 and returns 0.
TEST(ApplyRangeConstraint, NarrowsReplacesOrRefuses) {
    const ConstraintCase cases[] = {
        {0, 120, ">=", 60, 1, 60, 120},
        {0, 120, "=>", 60, 1, 60, 120},
        {50, 120, ">=", 30, 1, 50, 120},
        {0, 120, "<=", 70, 1, 0, 70},
        {0, 120, "=<", 70, 1, 0, 70},
        {0, 50, "<=", 80, 1, 0, 50},
        {0, 120, "=", 150, 1, 150, 150},
        {50, 120, "=", 10, 1, 10, 10},
        {0, 120, ">=", 120, 1, 120, 120},
        {0, 120, ">=", 121, 0, 121, 120},
        {30, 120, "<=", 20, 0, 30, 20},
        {-20, 20, "<=", -21, 0, -20, -21},
        {0, 120, ">", 60, 0, 0, 120},
        {0, 120, "==", 60, 0, 0, 120},
        {0, 120, ">=", INT_MAX, 0, INT_MAX, 120},
        {0, 120, "=", INT_MIN, 1, INT_MIN, INT_MIN},
    };
    for (const ConstraintCase& c : cases) {
        int lower = c.lower, upper = c.upper;
        EXPECT_EQ(ApplyRangeConstraint(lower, upper, c.sign, c.value), c.result)
            << c.sign << c.value;
        EXPECT_EQ(lower, c.newLower) << c.sign << c.value;
        EXPECT_EQ(upper, c.newUpper) << c.sign << c.value;
    }
    // A null sign is refused and leaves the range untouched.
    int lower = 0, upper = 120;
    EXPECT_EQ(ApplyRangeConstraint(lower, upper, nullptr, 5), 0);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 120);
}

// The ranges are closed, so sharing one end value counts as overlap in either argument order.
TEST(RangesOverlap, ClosedRangesTouchingAtOneValueOverlap) {
    EXPECT_EQ(RangesOverlap(0, 30, 30, 60), 1);
    EXPECT_EQ(RangesOverlap(30, 60, 0, 30), 1);
    EXPECT_EQ(RangesOverlap(0, 29, 30, 60), 0);
    EXPECT_EQ(RangesOverlap(31, 60, 0, 30), 0);
    EXPECT_EQ(RangesOverlap(0, 120, 60, 60), 1);
}

// A chain with the ranges it should yield, or the reason its parse must throw.
struct ChainCase {
    const char* chain;
    int minFrom, minTo, scoreFrom, scoreTo, shotsFrom, shotsTo;
    const char* failure;  // reason, or nullptr when the chain parses
};

// The full message the parser throws, framed with the line number 9 that each call below passes.
std::string Frame(const char* reason) {
    return std::string("\nError in conditionals (line 9)!!\nReason: ") + reason;
}

// The empty chain gives MIN 0..120, SCORE -20..20 and SHOTS 0..200. A value set with = may lie
// outside these, but >= or <= past a bound empties the range and fails as Impossible. A huge
// number saturates to INT_MAX, so "MIN =" keeps it, while >= with it is impossible. Keywords must
// be upper case, and AND is not accepted.
TEST(ParseConditionTokens, RangesAndFailures) {
    const ChainCase cases[] = {
        {"", 0, 120, -20, 20, 0, 200, nullptr},
        {"MIN = 150", 150, 150, -20, 20, 0, 200, nullptr},
        {"SCORE = -30 SHOTS = 500", 0, 120, -30, -30, 500, 500, nullptr},
        {"MIN >= 120", 120, 120, -20, 20, 0, 200, nullptr},
        {"SCORE <= -20", 0, 120, -20, -20, 0, 200, nullptr},
        {"MIN >= 50 MIN = 10", 10, 10, -20, 20, 0, 200, nullptr},
        {"MIN >= +30 MIN <= 080", 30, 80, -20, 20, 0, 200, nullptr},
        {"MIN =< 30 SHOTS => 4", 0, 30, -20, 20, 4, 200, nullptr},
        {"MIN = 99999999999", INT_MAX, INT_MAX, -20, 20, 0, 200, nullptr},
        {"MIN >= 30 MIN <= 20", 0, 0, 0, 0, 0, 0, "Impossible MIN condition"},
        {"MIN = 10 MIN >= 50", 0, 0, 0, 0, 0, 0, "Impossible MIN condition"},
        {"MIN >= 121", 0, 0, 0, 0, 0, 0, "Impossible MIN condition"},
        {"MIN <= -1", 0, 0, 0, 0, 0, 0, "Impossible MIN condition"},
        {"SCORE >= 21", 0, 0, 0, 0, 0, 0, "Impossible SCORE condition"},
        {"SCORE <= -21", 0, 0, 0, 0, 0, 0, "Impossible SCORE condition"},
        {"SHOTS >= 201", 0, 0, 0, 0, 0, 0, "Impossible SHOTS condition"},
        {"SHOTS <= -1", 0, 0, 0, 0, 0, 0, "Impossible SHOTS condition"},
        {"MIN >= 99999999999", 0, 0, 0, 0, 0, 0, "Impossible MIN condition"},
        {"MIN > 30", 0, 0, 0, 0, 0, 0, "Illegal MIN condition"},
        {"MIN >= 3O", 0, 0, 0, 0, 0, 0, "Illegal MIN condition"},
        {"MIN >=", 0, 0, 0, 0, 0, 0, "Illegal MIN condition"},
        {"SCORE = x", 0, 0, 0, 0, 0, 0, "Illegal SCORE condition"},
        {"SHOTS", 0, 0, 0, 0, 0, 0, "Illegal SHOTS condition"},
        {"RED", 0, 0, 0, 0, 0, 0, "Illegal player number or position after RED command"},
        {"YELLOW 0", 0, 0, 0, 0, 0, 0, "Illegal player number or position after YELLOW command"},
        {"INJURED XX", 0, 0, 0, 0, 0, 0, "Illegal player number or position after INJURED command"},
        {"MIN >= 10 AND SCORE = 0", 0, 0, 0, 0, 0, 0, "Condition type missing after IF"},
        {"min >= 10", 0, 0, 0, 0, 0, 0, "Condition type missing after IF"},
    };
    // Sets the global team size the parser reads, before any chain is parsed.
    MatchTeamSize = 16;
    for (const ChainCase& c : cases) {
        const std::vector<std::string> words = TokenizeLine(c.chain);
        if (c.failure != nullptr) {
            // A failure arrives as an exception whose what() is the framed message. A chain that
            // parses here fails the test.
            try {
                ParseConditionTokens(words, 0, 9);
                ADD_FAILURE() << c.chain << " parsed";
            } catch (const std::exception& e) {
                EXPECT_EQ(e.what(), Frame(c.failure)) << c.chain;
            }
            continue;
        }
        const ParsedCondition p = ParseConditionTokens(words, 0, 9);
        EXPECT_EQ(p.minFrom, c.minFrom) << c.chain;
        EXPECT_EQ(p.minTo, c.minTo) << c.chain;
        EXPECT_EQ(p.scoreFrom, c.scoreFrom) << c.chain;
        EXPECT_EQ(p.scoreTo, c.scoreTo) << c.chain;
        EXPECT_EQ(p.shotsFrom, c.shotsFrom) << c.chain;
        EXPECT_EQ(p.shotsTo, c.shotsTo) << c.chain;
    }
}

struct RefChainCase {
    const char* chain;
    bool hasRed, hasYellow, hasInjured, hasMin;
    const char* redRef;
    const char* yellowRef;
    const char* injuredRef;
};

// References are kept as written (05, +3, OGK), and a repeat overrides the earlier one, so RED 7
// wins. INJURED without a number records *, and the injured reference reads * even when INJURED is
// absent.
TEST(ParseConditionTokens, ReferencesAsWritten) {
    const RefChainCase cases[] = {
        {"INJURED", false, false, true, false, "", "", "*"},
        {"INJURED RED 5", true, false, true, false, "5", "", "*"},
        {"INJURED 5 INJURED", false, false, true, false, "", "", "*"},
        {"INJURED 7 MIN >= 3", false, false, true, true, "", "", "7"},
        {"RED 5 RED 7", true, false, false, false, "7", "", "*"},
        {"RED 05 YELLOW OGK", true, true, false, false, "05", "OGK", "*"},
        {"YELLOW +3", false, true, false, false, "", "+3", "*"},
    };
    MatchTeamSize = 16;
    for (const RefChainCase& c : cases) {
        const ParsedCondition p = ParseConditionTokens(TokenizeLine(c.chain), 0, 1);
        EXPECT_EQ(p.hasRed, c.hasRed) << c.chain;
        EXPECT_EQ(p.hasYellow, c.hasYellow) << c.chain;
        EXPECT_EQ(p.hasInjured, c.hasInjured) << c.chain;
        EXPECT_EQ(p.hasMin, c.hasMin) << c.chain;
        EXPECT_EQ(p.redRef, c.redRef) << c.chain;
        EXPECT_EQ(p.yellowRef, c.yellowRef) << c.chain;
        EXPECT_EQ(p.injuredRef, c.injuredRef) << c.chain;
    }
    // A start at or past the end gives the default condition.
    const ParsedCondition p = ParseConditionTokens({"SUB", "MIN"}, 5, 1);
    // Past the end nothing is read, so MIN stays unset with its default top of 120.
    EXPECT_FALSE(p.hasMin);
    EXPECT_EQ(p.minTo, 120);
}

}  // namespace
