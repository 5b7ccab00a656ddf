// Word tests of the order language: signs, player references, parser words.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "commonutils.h"
#include "order_parser.h"
#include "order_syntax.h"

namespace {

struct SignCase {
    const char* word;
    int result;
    const char* after;  // the word once checksign has looked at it
};

// Each case copies its word into a writable buffer because checksign can rewrite it in place. It
// returns 0 and leaves "=", ">=" and "<=" as they are. It returns 0 and turns the reversed "=>"
// and "=<" into ">=" and "<=". Every other word gets 1 and is left untouched, including ">", "==",
// an empty word and a sign with text after it.
TEST(Checksign, AcceptsFiveSignsAndNormalisesReversedOnes) {
    const SignCase cases[] = {
        {"=", 0, "="},   {">=", 0, ">="},   {"=>", 0, ">="},   {"<=", 0, "<="},
        {"=<", 0, "<="}, {">", 1, ">"},     {"<", 1, "<"},     {"==", 1, "=="},
        {"", 1, ""},     {">=x", 1, ">=x"}, {"MIN", 1, "MIN"},
    };
    for (const SignCase& c : cases) {
        // Eight chars is room for the longest case word plus its terminator; checksign needs a
        // writable copy, not the literal itself.
        char word[8];
        std::strcpy(word, c.word);
        EXPECT_EQ(checksign(word), c.result) << c.word;
        EXPECT_STREQ(word, c.after) << c.word;
    }
}

// One player reference, the MatchTeamSize and positions values to test it under, and the expected
// result.
struct RefCase {
    const char* word;
    int teamSize;
    int positionsOn;
    int result;
};

// Position words pass with or without a leading O, but DM-style words need positions on, and lower
// case fails. Numbers must fall in 1..MatchTeamSize, so "13" fails at 12 and passes at 16. A
// leading plus, a leading zero and trailing letters ("+3", "05", "3rd") still pass, while "0",
// "-3", a lone "+" and an overlong number fail.
TEST(IsValidPlayerRef, PositionsAndNumbersAgainstSettings) {
    const RefCase cases[] = {
        {"OGK", 16, 0, 1},         {"OPL", 16, 0, 1}, {"ODM", 16, 0, 0}, {"ODM", 16, 1, 1},
        {"OAM", 12, 1, 1},         {"GK", 16, 0, 1},  {"DM", 16, 0, 0},  {"DM", 16, 1, 1},
        {"WB", 16, 1, 1},          {"gk", 16, 1, 0},  {"1", 12, 0, 1},   {"12", 12, 0, 1},
        {"13", 12, 0, 0},          {"13", 16, 0, 1},  {"16", 16, 0, 1},  {"17", 16, 0, 0},
        {"0", 16, 0, 0},           {"-3", 16, 0, 0},  {"+3", 16, 0, 1},  {"3rd", 16, 0, 1},
        {"05", 16, 0, 1},          {"+", 16, 0, 0},   {"x3", 16, 0, 0},  {"", 16, 0, 0},
        {"99999999999", 22, 0, 0},
    };
    for (const RefCase& c : cases) {
        // Both settings are globals that the check reads, so each case sets them before calling.
        MatchTeamSize = c.teamSize;
        positions = c.positionsOn;
        EXPECT_EQ(IsValidPlayerRef(c.word), c.result)
            << c.word << " size " << c.teamSize << " positions " << c.positionsOn;
    }
    EXPECT_EQ(IsValidPlayerRef(nullptr), 0);
    EXPECT_EQ(IsValidOpponentRef(nullptr), 0);
    // positions goes back to 0 so later tests start with position words off.
    positions = 0;
}

struct WordCase {
    const char* word;
    bool integer;
    bool keyword;
    bool sign;
};

// The integer test takes the whole word: an optional sign, then digits only. Keywords are the six
// upper-case words, and "AND" is not one. The sign test accepts the same five signs checksign
// accepts.
TEST(ParserWordTests, IntegerKeywordAndSignWords) {
    const WordCase cases[] = {
        {"7", true, false, false},       {"+7", true, false, false},
        {"-7", true, false, false},      {"007", true, false, false},
        {"", false, false, false},       {"+", false, false, false},
        {"-", false, false, false},      {"+-7", false, false, false},
        {"7 1", false, false, false},    {"7.5", false, false, false},
        {"7x", false, false, false},     {"MIN", false, true, false},
        {"SCORE", false, true, false},   {"SHOTS", false, true, false},
        {"RED", false, true, false},     {"YELLOW", false, true, false},
        {"INJURED", false, true, false}, {"min", false, false, false},
        {"AND", false, false, false},    {"=", false, false, true},
        {">=", false, false, true},      {"=>", false, false, true},
        {"<=", false, false, true},      {"=<", false, false, true},
        {">", false, false, false},      {"==", false, false, false},
    };
    for (const WordCase& c : cases) {
        // The quotes make an empty word visible in a failure message.
        EXPECT_EQ(IsSignedIntegerToken(c.word), c.integer) << '"' << c.word << '"';
        EXPECT_EQ(IsConditionKeyword(c.word), c.keyword) << c.word;
        EXPECT_EQ(IsValidSignToken(c.word), c.sign) << c.word;
    }
}

// Space, tab, CR, LF, VT and FF all split tokens. Runs of them give no empty tokens, and a line of
// blanks alone gives none.
TEST(TokenizeLine, SplitsAtEveryCLocaleSpace) {
    EXPECT_EQ(TokenizeLine("SUB\v5\f12 \t MF\r\nIF"),
              (std::vector<std::string>{"SUB", "5", "12", "MF", "IF"}));
    EXPECT_TRUE(TokenizeLine(" \t ").empty());
}

}  // namespace
