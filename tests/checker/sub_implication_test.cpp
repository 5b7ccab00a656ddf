// When an earlier order's condition is certain to hold in a SUB's situation.
#include <gtest/gtest.h>

#include "commonutils.h"
#include "order_parser.h"
#include "sub_simulation.h"

namespace {

// The text is tokenized and parsed from token 0 into one condition. Every case passes 1 as the
// last argument.
ParsedCondition Chain(const char* text) {
    return ParseConditionTokens(TokenizeLine(text), 0, 1);
}

struct ImplicationCase {
    const char* prior;
    const char* target;
    bool guaranteed;
};

// An empty prior is always guaranteed, and a non-empty prior fails against an empty target. Each
// prior clause needs a target clause that implies it; extra target clauses do no harm. MIN >= 70
// and MIN = 80 imply MIN >= 60 and MIN <= 80. Player words match as text, so "05" is not "5".
// INJURED with no number and INJURED with one imply each other both ways, but two different
// numbers do not.
TEST(PriorConditionGuaranteedByTarget, TargetMustImplyPrior) {
    const ImplicationCase cases[] = {
        {"", "", true},
        {"", "MIN >= 70 RED 5", true},
        {"MIN >= 60", "MIN >= 70", true},
        {"MIN >= 60", "MIN >= 60", true},
        {"MIN >= 60", "MIN >= 50", false},
        {"MIN >= 60", "", false},
        {"MIN >= 60", "SCORE = 0", false},
        {"MIN <= 80", "MIN = 80", true},
        {"SCORE >= 0", "SCORE >= 1 MIN >= 10", true},
        {"SCORE >= 0", "SCORE <= 1", false},
        {"SHOTS <= 5", "SHOTS <= 4", true},
        {"SHOTS <= 5", "SHOTS <= 6", false},
        {"YELLOW 5", "YELLOW 5", true},
        {"YELLOW 5", "YELLOW 05", false},
        {"YELLOW 5", "YELLOW FW", false},
        {"YELLOW 5", "", false},
        {"RED OGK", "RED OGK", true},
        {"INJURED", "INJURED 7", true},
        {"INJURED 7", "INJURED", true},
        {"INJURED 6", "INJURED 7", false},
        {"INJURED", "", false},
        {"MIN >= 60 YELLOW 5", "MIN >= 70 YELLOW 4", false},
    };
    // Set before parsing so the results do not depend on what an earlier test left.
    MatchTeamSize = 16;
    for (const ImplicationCase& c : cases) {
        EXPECT_EQ(PriorConditionGuaranteedByTarget(Chain(c.prior), Chain(c.target)), c.guaranteed)
            << "prior '" << c.prior << "' target '" << c.target << "'";
    }
}

}  // namespace
