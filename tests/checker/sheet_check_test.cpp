/*
 * Tests the teamsheet checks, each seen through FailureOf, which turns the runtime_error that Fail
 * raises into its text. Trim and the position, name and tactic checks are tested on single values.
 * ReadSheetSettings is fed through environment variables and fills FormationRules plus the globals
 * MatchTeamSize, tactic_7, agg_on and positions. ReadRemainingLines reads a sheet written into a
 * scratch folder and returns every line after the penalty-taker line with its number, or refuses
 * the layout. Tests that change a global set it back afterwards, since the other tests read the
 * same globals.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../common/scratch_folder.h"
#include "commonutils.h"
#include "sheet_check.h"
#include "sheet_size.h"

namespace {

// The text that Fail raised from the call, or "<none>".
template <typename Call>
std::string FailureOf(Call call) {
    // Only runtime_error is caught; any other exception escapes and fails the test.
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "<none>";
}

// The text comes back exactly as given, including the trailing line feed and the empty text.
TEST(SheetFailTest, RaisesTheTextUnchanged) {
    EXPECT_EQ(FailureOf([] { Fail("Error: x\n"); }), "Error: x\n");
    EXPECT_EQ(FailureOf([] { Fail(""); }), "");
}

struct TrimCase {
    std::string text;
    std::string expected;
};

class SheetTrimTest : public ::testing::TestWithParam<TrimCase> {};

// Only the six C-locale blanks go. A 0xA0 byte, an embedded NUL and blanks between words all stay.
TEST_P(SheetTrimTest, DropsCLocaleWhiteSpaceAtBothEnds) {
    EXPECT_EQ(Trim(GetParam().text), GetParam().expected);
}

// The NUL case passes an explicit length of 2, so the NUL is part of the string.
INSTANTIATE_TEST_SUITE_P(Table, SheetTrimTest,
                         ::testing::Values(TrimCase{"", ""}, TrimCase{" \t\n\v\f\r", ""},
                                           TrimCase{"a", "a"},
                                           TrimCase{"  SUB 12 2 DF \r\n", "SUB 12 2 DF"},
                                           TrimCase{"a  b", "a  b"}, TrimCase{"\va b\f", "a b"},
                                           TrimCase{std::string("\xA0x\xA0"), "\xA0x\xA0"},
                                           TrimCase{std::string("x\0", 2), std::string("x\0", 2)}));

struct PositionCase {
    const char* position;
    int positionsOn;
    bool legal;
};

class SheetVerifyPositionTest : public ::testing::TestWithParam<PositionCase> {};

// With positions 0, only GK, DF, MF and FW pass. Any nonzero value, 1 or 7, adds DM and AM. WB
// stays illegal here even though IsValidPlayerRef accepts it with positions on.
TEST_P(SheetVerifyPositionTest, NarrowerThanOrderPositions) {
    const PositionCase& c = GetParam();
    positions = c.positionsOn;
    const std::string failure = FailureOf([&] { VerifyPosition(c.position, "Smith"); });
    // positions is restored before comparing, so later parameters start from 0.
    positions = 0;
    EXPECT_EQ(failure, c.legal ? "<none>"
                               : std::string("Error: Player Smith has an illegal position - ") +
                                     c.position + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SheetVerifyPositionTest,
    ::testing::Values(PositionCase{"GK", 0, true}, PositionCase{"DF", 0, true},
                      PositionCase{"MF", 0, true}, PositionCase{"FW", 0, true},
                      PositionCase{"DM", 0, false}, PositionCase{"AM", 0, false},
                      PositionCase{"DM", 1, true}, PositionCase{"AM", 7, true},
                      PositionCase{"WB", 1, false}, PositionCase{"SK", 1, false},
                      PositionCase{"gk", 0, false}, PositionCase{"PK:", 0, false},
                      PositionCase{"", 0, false}));

// Value-initialising the array leaves every unlisted name empty. Each name given must fit its
// slot, and the list must not be longer than the array.
SheetNames NamesOf(std::initializer_list<const char*> list) {
    SheetNames names{};
    size_t i = 0;
    for (const char* name : list) {
        std::strcpy(names[i++].data(), name);
    }
    return names;
}

// Names compare case-sensitively. With A B B A, A is reported, not B, though B's pair closes
// first: the report follows the first name that repeats later.
TEST(SheetVerifyNamesTest, ReportsTheEarliestRepeatedName) {
    MatchTeamSize = 4;
    EXPECT_EQ(FailureOf([] { VerifyNames(NamesOf({"A", "B", "C", "D"})); }), "<none>");
    EXPECT_EQ(FailureOf([] {
                  VerifyNames(NamesOf({"A", "B", "B", "A"}));
              }),
              "Error: Player A is listed twice in the teamsheet");
    EXPECT_EQ(FailureOf([] {
                  VerifyNames(NamesOf({"C", "B", "D", "B"}));
              }),
              "Error: Player B is listed twice in the teamsheet");
    EXPECT_EQ(FailureOf([] { VerifyNames(NamesOf({"a", "A", "b", "B"})); }), "<none>");
    // Only the first MatchTeamSize names count.
    EXPECT_EQ(FailureOf([] { VerifyNames(NamesOf({"A", "B", "C", "D", "A"})); }), "<none>");
    // With 22 names counted but only 4 set, the empty slots repeat each other, so the error names
    // an empty player.
    MatchTeamSize = 22;
    EXPECT_EQ(FailureOf([] {
                  VerifyNames(NamesOf({"A", "B", "C", "D"}));
              }),
              "Error: Player  is listed twice in the teamsheet");
    // 16 is the size the other tests here assume.
    MatchTeamSize = 16;
}

// A, D, C, N, L and P always pass and T never does. E passes only while tactic_7 is set.
TEST(SheetVerifyTacticTest, StricterThanValidTactic) {
    tactic_7 = 0;
    for (const char* tactic : {"A", "D", "C", "N", "L", "P"}) {
        EXPECT_EQ(FailureOf([&] { VerifyTactic(tactic); }), "<none>") << tactic;
    }
    EXPECT_EQ(FailureOf([] { VerifyTactic("T"); }), "Error: Illegal tactic specified - T\n");
    EXPECT_EQ(FailureOf([] { VerifyTactic("E"); }), "Error: Illegal tactic specified - E\n");
    tactic_7 = 1;
    EXPECT_EQ(FailureOf([] { VerifyTactic("E"); }), "<none>");
    tactic_7 = 0;
}

struct SettingsCase {
    const char* benchSize;  // nullptr: unset
    int matchTeamSize;
};

class SheetSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

// MatchTeamSize is 11 plus the bench, with the bench held to 1..11. "1" gives 12, "10" gives 21,
// and "12" or a huge number gives 22. Zero, negatives and "word" give 12, while "7 players" gives
// 18, so only a leading number is read. Unset gives 16, the same as "5".
TEST_P(SheetSettingsTest, BenchSizeHeldToOneToEleven) {
    ClearEnv("Bench_Size");
    if (GetParam().benchSize != nullptr) {
        SetEnv("Bench_Size", GetParam().benchSize);
    }
    ReadSheetSettings();
    EXPECT_EQ(MatchTeamSize, GetParam().matchTeamSize);
    ClearEnv("Bench_Size");
}

INSTANTIATE_TEST_SUITE_P(Table, SheetSettingsTest,
                         ::testing::Values(SettingsCase{nullptr, 16}, SettingsCase{"5", 16},
                                           SettingsCase{"1", 12}, SettingsCase{"0", 12},
                                           SettingsCase{"-3", 12}, SettingsCase{"word", 12},
                                           SettingsCase{"10", 21}, SettingsCase{"11", 22},
                                           SettingsCase{"12", 22}, SettingsCase{"99999999999", 22},
                                           SettingsCase{"-99999999999", 12},
                                           SettingsCase{"7 players", 18}));

// The three flags start at 9 to show that unset keys reset them to 0, not merely leave them. Unset
// limits read as minDF 0 and maxDF and maxAM 10. Then key i is set to i+1, so each value lands in
// exactly one field and any mix-up between keys shows.
TEST(SheetSettingsTest, LimitsAndSwitchesFromTheEnvironment) {
    const char* keys[] = {"Min_DF", "Max_DF", "Min_MF",   "Max_MF",     "Max_DM",   "Max_AM",
                          "Min_FW", "Max_FW", "Tactic_7", "Aggression", "Positions"};
    for (const char* key : keys) {
        ClearEnv(key);
    }
    tactic_7 = agg_on = positions = 9;
    FormationRules rules = ReadSheetSettings();
    EXPECT_EQ(rules.minDF, 0);
    EXPECT_EQ(rules.maxDF, 10);
    EXPECT_EQ(rules.maxAM, 10);
    EXPECT_EQ(tactic_7, 0);
    EXPECT_EQ(agg_on, 0);
    EXPECT_EQ(positions, 0);
    // 11 is the number of keys.
    for (size_t i = 0; i < 11; ++i) {
        SetEnv(keys[i], std::to_string(i + 1));
    }
    rules = ReadSheetSettings();
    EXPECT_EQ(rules.minDF, 1);
    EXPECT_EQ(rules.maxDF, 2);
    EXPECT_EQ(rules.minMF, 3);
    EXPECT_EQ(rules.maxMF, 4);
    EXPECT_EQ(rules.maxDM, 5);
    EXPECT_EQ(rules.maxAM, 6);
    EXPECT_EQ(rules.minFW, 7);
    EXPECT_EQ(rules.maxFW, 8);
    EXPECT_EQ(tactic_7, 9);
    EXPECT_EQ(agg_on, 10);
    EXPECT_EQ(positions, 11);
    for (const char* key : keys) {
        ClearEnv(key);
    }
    tactic_7 = agg_on = positions = 0;
}

// The sheet is read by the same relative name it was written under, while folder still exists; the
// scratch folder goes when the function returns.
std::vector<SourceLine> LinesOf(const std::string& sheet, int players) {
    ScratchFolder folder;
    folder.Write("sheet.txt", sheet);
    return ReadRemainingLines("sheet.txt", players);
}

struct LinesCase {
    const char* name;
    std::string sheet;
    int players;
    std::vector<std::pair<int, std::string>> expected;
};

class SheetRemainingLinesTest : public ::testing::TestWithParam<LinesCase> {};

// Each pair is the 1-based line number and the line's text, not trimmed. Blank lines before the
// penalty-taker line are skipped when counting roster, tactic, players and PK line. The numbers
// still count them, so LF, CR LF and a lone CR each end one line.
TEST_P(SheetRemainingLinesTest, KeepsEveryLineAfterThePenaltyTakerLine) {
    const LinesCase& c = GetParam();
    std::vector<std::pair<int, std::string>> got;
    for (const SourceLine& line : LinesOf(c.sheet, c.players)) {
        got.emplace_back(line.lineNumber, line.text);
    }
    EXPECT_EQ(got, c.expected) << c.name;
}

#ifdef _WIN32
// A Windows text stream has already turned the CR LF into a line feed, so the
// CR before it is a line end of its own, and no further one follows.
const std::vector<std::pair<int, std::string>> kCrBeforeCrLf = {{6, "  X 1"}, {7, ""}};
#else
const std::vector<std::pair<int, std::string>> kCrBeforeCrLf = {{6, "  X 1"}, {7, ""}, {8, ""}};
#endif

const std::string kTwoPlayers = "ars\nN\nGK A\nDF B\nPK: A\n";

INSTANTIATE_TEST_SUITE_P(
    Table, SheetRemainingLinesTest,
    ::testing::Values(
        LinesCase{"nothing after the PK line", kTwoPlayers, 2, {}},
        LinesCase{"orders and blank lines",
                  kTwoPlayers + "SUB 2 1 DF\n\n  \nTACTIC A\n",
                  2,
                  {{6, "SUB 2 1 DF"}, {7, ""}, {8, "  "}, {9, "TACTIC A"}}},
        LinesCase{"blank lines before count",
                  "\n\nars\n \nN\nGK A\n\t\nDF B\n\nPK: A\nX\n",
                  2,
                  {{11, "X"}}},
        LinesCase{"CR LF is one line end",
                  "ars\r\nN\r\nGK A\r\nDF B\r\nPK: A\r\n  X 1\r\n\r\n",
                  2,
                  {{6, "  X 1"}, {7, ""}}},
        LinesCase{"a CR before CR LF is a line end of its own",
                  "ars\r\nN\r\nGK A\r\nDF B\r\nPK: A\r\n  X 1\r\r\n\r\n", 2, kCrBeforeCrLf},
        LinesCase{"CR only",
                  "\rars\rN\rGK A\r\rDF B\rPK: A\rSUB 2 1 DF\r\r  \rTACTIC A\r",
                  2,
                  {{8, "SUB 2 1 DF"}, {9, ""}, {10, "  "}, {11, "TACTIC A"}}},
        LinesCase{"LF, CR LF and CR mixed",
                  "ars\rN\nGK A\r\nDF B\rPK: A\nX\r\rY\r\nZ",
                  2,
                  {{6, "X"}, {7, ""}, {8, "Y"}, {9, "Z"}}},
        LinesCase{"byte-order mark before the roster name",
                  "\xEF\xBB\xBF" + kTwoPlayers + "X\n",
                  2,
                  {{6, "X"}}},
        LinesCase{"byte-order mark on a line of its own",
                  "\xEF\xBB\xBF\r\n" + kTwoPlayers + "X\n",
                  2,
                  {{7, "X"}}},
        LinesCase{"a mark later in the sheet is text",
                  kTwoPlayers + "\xEF\xBB\xBFX\n",
                  2,
                  {{6, "\xEF\xBB\xBFX"}}},
        LinesCase{"last line without line feed", kTwoPlayers + "A\nB", 2, {{6, "A"}, {7, "B"}}},
        LinesCase{"player count decides", "ars\nN\nGK A\nDF B\nMF C\nPK: A\nX\n", 3, {{7, "X"}}},
        LinesCase{
            "one line short, nothing after the PK line", "ars N\nGK A\nDF B\nPK: A\n\n \n", 2, {}},
        LinesCase{"one line over, the PK line read as one",
                  "ars\nN\nGK A\nDF\nB\nPK: A\nX\n",
                  3,
                  {{7, "X"}}}));

// Where the line count parts from the words, the line read as the
// penalty-taker line, or the last line when the sheet ends first, must be the
// "PK:" line: any other is an order or a player that no check would see.
struct LayoutCase {
    const char* name;
    std::string sheet;
    int players;
    std::string failure;
};

class SheetLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SheetLayoutTest, RefusesALineThatIsNotThePenaltyLine) {
    const LayoutCase& c = GetParam();
    EXPECT_EQ(FailureOf([&] { LinesOf(c.sheet, c.players); }), c.failure) << c.name;
}

// Common tail of both layout errors, ending in the sheet's file name.
const std::string kAdvice =
    "; put the roster name, the tactic, each player and the \"PK:\" line on lines of their own - "
    "sheet.txt\n";

std::string NotPenaltyLine(int line) {
    return "Error: line " + std::to_string(line) +
           " is read as the \"PK:\" line but does not begin with \"PK:\"" + kAdvice;
}

std::string EndsEarly(int line) {
    return "Error: the teamsheet ends at line " + std::to_string(line) +
           " before a line is read as the \"PK:\" line" + kAdvice;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SheetLayoutTest,
    ::testing::Values(
        LayoutCase{"two items on one line", "ars N\nGK A\nDF B\nPK: A\nX\nY\n", 2,
                   NotPenaltyLine(5)},
        LayoutCase{"blank lines before the line read", "ars N\nGK A\nDF B\nPK: A\n\n\t\nX\n", 2,
                   NotPenaltyLine(7)},
        LayoutCase{"CR only", "ars N\rGK A\rDF B\rPK: A\rX\r", 2, NotPenaltyLine(5)},
        LayoutCase{"a word that begins with PK: is not the word",
                   "ars N\nGK A\nDF B\nPK: A\nPK:X\n", 2, NotPenaltyLine(5)},
        LayoutCase{"pk: in lower case", "ars N\nGK A\nDF B\nPK: A\npk: A\n", 2, NotPenaltyLine(5)},
        LayoutCase{"an item over two lines", "ars\nN\nGK\nA\nDF B\nPK: A\n", 2, NotPenaltyLine(5)},
        LayoutCase{"two lines short", "ars N\nGK A DF B\nMF C\nPK: A\nX\n\n", 3, EndsEarly(5)},
        LayoutCase{"sheet that ends early", "ars\nN\nGK A\n", 2, EndsEarly(3)},
        LayoutCase{"sheet emptied", "\n \n", 2,
                   "Error: teamsheet is empty or invalid - sheet.txt\n"}));

// A file that cannot be opened is refused with its name.
TEST(SheetRemainingLinesTest, MissingFileCannotBeOpened) {
    ScratchFolder folder;
    EXPECT_EQ(FailureOf([] { ReadRemainingLines("missing.txt", 16); }),
              "Error: can't open teamsheet file - missing.txt\n");
}

// The explicit length keeps the NUL bytes; a sheet that starts with 0xFF 0xFE is refused as
// UTF-16.
TEST(SheetRemainingLinesTest, Utf16SheetIsRefused) {
    ScratchFolder folder;
    folder.Write("sheet.txt", std::string("\xFF\xFE"
                                          "a\0r\0s\0\n\0",
                                          10));
    EXPECT_EQ(FailureOf([] { ReadRemainingLines("sheet.txt", 16); }),
              "Error: teamsheet is in UTF-16; save it as ANSI or UTF-8 - sheet.txt\n");
}

// The check refuses a sheet over the bound when it opens it; the reader
// holds no more than the bound either, as for a sheet that grew meanwhile.
TEST(SheetRemainingLinesTest, ReadsUpToTheBoundAndRefusesMore) {
    // Five lines then line feeds up to exactly kMaxSheetBytes bytes. Each line feed after the PK
    // line is one blank line returned. Two more bytes go over the bound, and the error states it
    // as 65536.
    const std::string atBound =
        kTwoPlayers + std::string(kMaxSheetBytes - kTwoPlayers.size(), '\n');
    EXPECT_EQ(LinesOf(atBound, 2).size(), kMaxSheetBytes - kTwoPlayers.size());
    EXPECT_EQ(FailureOf([&] { LinesOf(atBound + "X\n", 2); }),
              "Error: teamsheet file is larger than 65536 bytes - sheet.txt\n");
}

}  // namespace
