/*
 * Checks how WriteRosterText lays out a roster, how CopyRosterPlayer copies one entry and how
 * PlayerPosition picks a position. WriteRosterText takes a table whose slot 0 is left blank and
 * writes entries 1 to count: a header and a dash rule shaped by entry 1, then one row per entry. A
 * round trip through ReadRosterText ties the writer's layout to the reader's.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "roster_file_test.h"

namespace {

// A player as the reader leaves one that had no optional columns.
RosterPlayer_t Plain(const char* name) {
    // Starting from {} makes every column Plain leaves alone, such as Kps, Sht, Gls, Ass and DP,
    // write as 0.
    RosterPlayer_t p{};
    std::strcpy(p.Name, name);
    std::strcpy(p.Nat, "eng");
    p.Age = 24;
    p.St = 1;
    p.Tk = 12;
    p.Ps = 8;
    p.Sh = 5;
    p.Ag = 20;
    // The tests treat -999 as an absent ability and -1 in the columns below as an absent optional
    // column, which keeps that column out of the header.
    p.KAb = p.TAb = p.PAb = p.SAb = p.Abl = -999;
    p.Sub = p.Min = p.Mom = p.Con = p.Cls = p.IBn = p.Mor = p.Fit = -1;
    p.Gam = 3;
    p.Sav = 0;
    p.Ktk = 4;
    p.Inj = 2;
    p.Sus = 1;
    return p;
}

TEST(WriteRosterFileTest, AbilityLayoutWithoutOptionalColumns) {
    RosterPlayer_t p = Plain("Smith");
    p.KAb = 100;
    p.TAb = 250;
    p.PAb = 0;
    p.SAb = 7;
    // Slot 0 is a blank placeholder; with count 1 only slot 1 is written.
    const std::string text = WriteRosterText({RosterPlayer_t{}, p}, 1);
    // The dash rule is as long as the header: 91 characters here, counting the header column by
    // column up to Sus.
    EXPECT_EQ(text,
              "Name         Age Nat St Tk Ps Sh Ag KAb TAb PAb SAb Gam Sav Ktk Kps Sht Gls Ass  DP "
              "Inj Sus\n" +
                  std::string(56 + 4 + 31, '-') + "\n" +
                  "Smith         24 eng  1 12  8  5 20 100 250   0   7   3   0   4   0   0   0   0 "
                  "  0   2   1\n");
}

// With Abl set and the four abilities left at -999, one Abl column takes their place, and each
// optional column that is set is written; the rule grows with the header to 108 characters.
TEST(WriteRosterFileTest, AblLayoutWithEveryOptionalColumn) {
    RosterPlayer_t p = Plain("Jones");
    p.Abl = 55;
    p.Sub = 1;
    p.Min = 450;
    p.Mom = 2;
    p.Con = 3;
    p.Cls = 4;
    p.IBn = 5;
    p.Fit = 98;
    p.Mor = 7;  // never written
    const std::string text = WriteRosterText({RosterPlayer_t{}, p}, 1);
    EXPECT_EQ(text,
              "Name         Age Nat St Tk Ps Sh Ag Abl Gam Sub  Min Mom Sav Con Cls "
              "Ktk Kps Sht Gls Ass  DP Inj Sus Ibn Fit\n" +
                  std::string(44 + 4 + 5 + 4 + 4 + 4 + 4 + 31 + 4 + 4, '-') + "\n" +
                  "Jones         24 eng  1 12  8  5 20  55   3   1  450   2   0   3   4"
                  "   4   0   0   0   0   0   2   1   5  98\n");
}

TEST(WriteRosterFileTest, HeaderFollowsEntryOneOnly) {
    RosterPlayer_t first = Plain("A");
    RosterPlayer_t second = Plain("B");
    second.Sub = 6;
    const std::string text = WriteRosterText({RosterPlayer_t{}, first, second}, 2);
    // Entry 1 has Sub at -1, so the header has no Sub column even though entry 2 sets one.
    EXPECT_EQ(text.find("Sub"), std::string::npos);
    // Entry 2's row still carries its own Sub of 6 right after Gam, and its four -999 abilities
    // fill their columns with no space between them.
    EXPECT_NE(text.find("\nB             24 eng  1 12  8  5 20-999-999-999-999   3   6   0   4"),
              std::string::npos);
}

TEST(WriteRosterFileTest, NothingForCountZeroOrLess) {
    // A count of zero or less writes nothing, not even the header.
    EXPECT_EQ(WriteRosterText({RosterPlayer_t{}, Plain("A")}, 0), "");
    EXPECT_EQ(WriteRosterText({RosterPlayer_t{}, Plain("A")}, -2), "");
}

TEST(WriteRosterFileTest, FullWidthValuesRunTogether) {
    RosterPlayer_t p = Plain("LongerThanThirteen");
    std::strcpy(p.Nat, "ABCD");
    p.St = 100;
    const std::string text = WriteRosterText({RosterPlayer_t{}, p}, 1);
    // Values wider than their column are not cut: the 18-character name, the four-letter Nat and
    // an St of 100 run straight into their neighbours.
    EXPECT_NE(text.find("\nLongerThanThirteen 24ABCD100"), std::string::npos);
}

TEST(WriteRosterFileTest, ReadsBackWhatItWrote) {
    std::vector<RosterPlayer_t> table(4);
    for (int i = 1; i <= 3; ++i) {
        RosterPlayer_t p = Plain(("Player" + std::to_string(i)).c_str());
        p.Abl = 10 * i;
        p.Sub = i;
        p.Min = 90 * i;
        p.Mom = 0;
        p.Con = i;
        p.Cls = 0;
        p.IBn = 1;
        p.Fit = 90 + i;
        p.Gls = i;
        p.Inj = i == 2 ? 3 : 0;
        table[static_cast<size_t>(i)] = p;
    }
    // Three entries that set every optional column but Mor are written and then read back.
    const RosterRead read = ReadRosterText(WriteRosterText(table, 3));
    ASSERT_EQ(read.count, 3);
    for (int i = 1; i <= 3; ++i) {
        RosterPlayer_t expected = table[static_cast<size_t>(i)];
        expected.IBn = -1;  // written as "Ibn", which the reader does not know
        expected.Mor = -1;
        // The whole struct is compared byte for byte, so every field must come back exactly as it
        // went out.
        EXPECT_EQ(std::memcmp(&expected, &read.table[static_cast<size_t>(i)], sizeof expected), 0)
            << i;
    }
}

TEST(CopyRosterPlayerTest, CopiesEveryFieldAndZeroPadsTheTexts) {
    RosterPlayer_t source{};
    // Filling with 0x5A leaves non-zero bytes after each string's terminator, so the zero checks
    // below show that the copy pads the texts instead of copying those bytes.
    std::memset(&source, 0x5A, sizeof source);
    std::strcpy(source.Name, "Smith");
    std::strcpy(source.Spare, "s");
    std::strcpy(source.Nat, "eng");
    source.Age = 31;
    source.SpareNum = -8;
    source.Fit = 77;
    RosterPlayer_t destination;
    // 0xFF in the destination exposes any byte that the copy does not set.
    std::memset(&destination, 0xFF, sizeof destination);
    CopyRosterPlayer(&source, &destination);
    EXPECT_STREQ(destination.Name, "Smith");
    EXPECT_STREQ(destination.Spare, "s");
    EXPECT_STREQ(destination.Nat, "eng");
    // Index 5 holds the terminator of "Smith"; every byte after it must be zero.
    for (size_t i = 6; i < sizeof destination.Name; ++i) {
        EXPECT_EQ(destination.Name[i], '\0') << i;
    }
    EXPECT_EQ(destination.Spare[9], '\0');
    EXPECT_EQ(destination.Nat[4], '\0');
    EXPECT_EQ(destination.Age, 31);
    EXPECT_EQ(destination.Fit, 77);
    EXPECT_EQ(destination.SpareNum, -8);
    EXPECT_EQ(destination.St, source.St);
    // The 30 int32_t values from Age on are compared raw, so all of them, the 0x5A filler
    // included, must come across unchanged.
    EXPECT_EQ(std::memcmp(&destination.Age, &source.Age, 30 * sizeof(int32_t)), 0);
}

struct PositionCase {
    int st, kab, tk, tab, ps, pab, sh, sab;
    int expected;
};

class PlayerPositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PlayerPositionTest, HighestScoreLowestNumberOnTies) {
    const PositionCase& c = GetParam();
    RosterPlayer_t p{};
    p.St = c.st;
    p.KAb = c.kab;
    p.Tk = c.tk;
    p.TAb = c.tab;
    p.Ps = c.ps;
    p.PAb = c.pab;
    p.Sh = c.sh;
    p.SAb = c.sab;
    EXPECT_EQ(PlayerPosition(&p), c.expected);
}

// Positions 1 to 4 go with St/KAb, Tk/TAb, Ps/PAb and Sh/SAb. One skill point outweighs even 999
// of ability (first row), ability decides between equal skills (the -998 row), a full tie goes to
// the lowest number, and a skill of INT_MAX must still win.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerPositionTest,
    ::testing::Values(PositionCase{10, 0, 9, 999, 5, 0, 5, 0, 1},
                      PositionCase{5, 0, 3, 0, 5, 0, 1, 0, 1},    // 1 and 3 equal, highest
                      PositionCase{1, 0, 7, 10, 2, 0, 7, 10, 2},  // 2 and 4 equal, highest
                      PositionCase{1, 0, 2, 0, 9, 0, 3, 0, 3},
                      PositionCase{1, 0, 2, 0, 3, 0, 4, 0, 4},
                      PositionCase{1, 0, 1, 0, 1, 0, 1, 0, 1},
                      PositionCase{0, -999, 0, -999, 0, -999, 0, -998, 4},
                      PositionCase{2147483647, 0, 1, 0, 1, 0, 1, 0, 1}));  // no overflow

}  // namespace
