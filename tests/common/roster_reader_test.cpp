/*
 * Tests ReadRosterFile through ReadRosterText. A roster has a header line of column names, then a
 * second line that is skipped whatever it holds, then one player per line. Each word goes into the
 * field its header column names, so column order follows the header and unknown names drop their
 * column. Fields without a column keep a default or the table's value. The tests fix the limits:
 * lines of 18 words or fewer are skipped, and only 31 names and words count. Long words are cut or
 * split, and a line of any length or line end stays one line.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "roster_file_test.h"
#include "scratch_folder.h"

namespace {

// The dash line is only there to be skipped; its content never matters.
const std::string kHeader =
    "Name Age Nat St Tk Ps Sh Ag KAb TAb PAb SAb Gam Sav Ktk Kps Sht Gls Ass DP Inj Sus Fit\n"
    "---------------------------------------------------------------------------------------\n";

// The row's 23 words match kHeader's 23 names in order, with only Inj and Sus chosen by the
// caller.
std::string Row(const std::string& name, int inj = 0, int sus = 0) {
    return name + " 25 eng 1 12 8 5 20 100 200 300 400 7 0 1 2 3 4 5 6 " + std::to_string(inj) +
           " " + std::to_string(sus) + " 95\n";
}

TEST(ReadRosterFileTest, FillsColumnsNamedByTheHeader) {
    const RosterRead read = ReadRosterText(kHeader + Row("Smith", 2, 1) + Row("Jones"));
    ASSERT_EQ(read.count, 2);
    const RosterPlayer_t& p = read.table[1];
    EXPECT_STREQ(p.Name, "Smith");
    EXPECT_STREQ(p.Nat, "eng");
    EXPECT_EQ(p.Age, 25);
    EXPECT_EQ(p.St, 1);
    EXPECT_EQ(p.Tk, 12);
    EXPECT_EQ(p.Ps, 8);
    EXPECT_EQ(p.Sh, 5);
    EXPECT_EQ(p.Ag, 20);
    EXPECT_EQ(p.KAb, 100);
    EXPECT_EQ(p.SAb, 400);
    EXPECT_EQ(p.Gam, 7);
    EXPECT_EQ(p.DP, 6);
    EXPECT_EQ(p.Inj, 2);
    EXPECT_EQ(p.Sus, 1);
    EXPECT_EQ(p.Fit, 95);
    // Columns the file lacks get their defaults.
    EXPECT_EQ(p.Abl, -999);
    for (int value : {p.Sub, p.Min, p.Mom, p.Con, p.Cls, p.IBn, p.Mor}) {
        EXPECT_EQ(value, -1);
    }
    EXPECT_STREQ(read.table[2].Name, "Jones");
    EXPECT_STREQ(read.table[0].Name, "");  // entry 0 is never used
}

TEST(ReadRosterFileTest, ColumnOrderFollowsTheHeader) {
    // The second text lists the same 21 columns reversed, with the values reversed to match, so
    // both entries must be byte-identical.
    const RosterRead first = ReadRosterText(
        "Name Age Nat St Tk Ps Sh Ag KAb TAb PAb SAb Gam Sav Ktk Kps Sht Gls Ass Inj Sus\n--\n"
        "Smith 25 eng 1 12 8 5 20 100 200 300 400 7 0 1 2 3 4 5 2 1\n");
    const RosterRead second = ReadRosterText(
        "Sus Inj Ass Gls Sht Kps Ktk Sav Gam SAb PAb TAb KAb Ag Sh Ps Tk St Nat Age Name\n--\n"
        "1 2 5 4 3 2 1 0 7 400 300 200 100 20 5 8 12 1 eng 25 Smith\n");
    ASSERT_EQ(first.count, 1);
    ASSERT_EQ(second.count, 1);
    EXPECT_EQ(std::memcmp(&first.table[1], &second.table[1], sizeof(RosterPlayer_t)), 0);
}

TEST(ReadRosterFileTest, UnknownHeaderNamesMarkIgnoredColumns) {
    // "inj" in lower case and a byte-order mark before "Name" match nothing
    // (the check passes over a mark at the file's start before it reads).
    const RosterRead read = ReadRosterText(
        "\xEF\xBB\xBFName Age Nat Prs St Tk Ps Sh Sm Ag KAb TAb PAb SAb Gam Sav Ktk Kps inj "
        "Sus\n--\n"
        "Smith 25 eng M 1 12 8 5 20 100 200 300 400 7 0 1 2 3 4 5\n");
    // The row has 20 words, enough to be read. Its 19th word, 4, falls under "inj" and is dropped,
    // and its 20th gives Sus 5.
    ASSERT_EQ(read.count, 1);
    EXPECT_STREQ(read.table[1].Name, "");
    EXPECT_EQ(read.table[1].Inj, 0);
    EXPECT_EQ(read.table[1].Sus, 5);
    EXPECT_EQ(read.table[1].St, 1);
}

TEST(ReadRosterFileTest, LinesOf18WordsOrFewerAreSkipped) {
    // 19 names, so the 19-word line fills each of them and its last word lands in Sus.
    const std::string header19 =
        "Name Age Nat St Tk Ps Sh Ag KAb TAb PAb SAb Gam Sav Ktk Kps Sht Inj Sus\n--\n";
    const RosterRead read =
        ReadRosterText(header19 +
                       "Short 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17\n"        // 18 words
                       "\n   \n"                                                  // blank
                       "Long 1 eng 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\n");  // 19 words
    // Only the 19-word line counts; the 18-word line and both blank lines are skipped.
    ASSERT_EQ(read.count, 1);
    EXPECT_STREQ(read.table[1].Name, "Long");
    EXPECT_EQ(read.table[1].Sus, 18);
}

TEST(ReadRosterFileTest, ShortLineKeepsDefaultsAndTableValues) {
    std::string header =
        "Name Age Nat St Tk Ps Sh Ag KAb TAb PAb SAb Gam Sav Ktk Kps Sht Gls Ass DP";
    header += " Sub Min Inj Fit\n--\n";  // 24 names
    const std::string full =
        "First 1 eng 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23\n";
    const std::string twenty = "Second 1 eng 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19\n";
    // Fill 7 shows what comes from the table: the 20-word line stops at DP, and the missing
    // columns get -1 where they have a default.
    const RosterRead read = ReadRosterText(header + full + twenty, 50, 7);
    ASSERT_EQ(read.count, 2);
    EXPECT_EQ(read.table[1].Sub, 20);
    EXPECT_EQ(read.table[1].Inj, 22);
    const RosterPlayer_t& second = read.table[2];
    EXPECT_EQ(second.DP, 19);
    EXPECT_EQ(second.Sub, -1);
    EXPECT_EQ(second.Min, -1);
    EXPECT_EQ(second.Fit, -1);
    EXPECT_EQ(second.Inj, 7);  // no default: what the table held
}

TEST(ReadRosterFileTest, SkippedLineLeavesItsEntryFreshForTheNext) {
    const RosterRead read = ReadRosterText(kHeader + "Half 1 2 3\n" + Row("Whole"), 50, 4);
    // The skipped line takes no entry, so the count stays at 1 and Whole goes into table[1].
    ASSERT_EQ(read.count, 1);
    EXPECT_STREQ(read.table[1].Name, "Whole");
    EXPECT_EQ(read.table[2].KAb, 0);  // nothing written past the last player
}

TEST(ReadRosterFileTest, StopsAtCountAndLeavesTheRestUnread) {
    std::string text = kHeader;
    for (int i = 1; i <= 60; ++i) {
        text += Row("P" + std::to_string(i));
    }
    // With the default last of 50 the reader stops after entry 50.
    const RosterRead read = ReadRosterText(text);
    ASSERT_EQ(read.count, 50);
    EXPECT_STREQ(read.table[50].Name, "P50");
    // rfind(x, 0) == 0 means unread starts with P51's whole row, so the stream was left right
    // after P50's line.
    EXPECT_EQ(read.unread.rfind(Row("P51"), 0), 0u);
}

TEST(ReadRosterFileTest, CountOfThreeFillsEntriesOneToThree) {
    // last = 3 allocates entries 0..3 and caps the read there, leaving D unread.
    const RosterRead read = ReadRosterText(kHeader + Row("A") + Row("B") + Row("C") + Row("D"), 3);
    ASSERT_EQ(read.count, 3);
    EXPECT_STREQ(read.table[3].Name, "C");
}

TEST(ReadRosterFileTest, LongWordsAreCutOrSplit) {
    const std::string name27 = "Abcdefghijklmnopqrstuvwxyza";      // 27
    const std::string name31 = "Abcdefghijklmnopqrstuvwxyzabc12";  // 31: "12" runs into Age
    const RosterRead read =
        ReadRosterText(kHeader + Row(name27) + name31 +
                       " eng 1 12 8 5 20 100 200 300 400 7 0 1 2 3 4 5 6 0 0 95\n" +
                       "Nat6 25 abcdef 1 12 8 5 20 100 200 300 400 7 0 1 2 3 4 5 6 0 0 95\n");
    // A name keeps 24 characters. A word is split after 29 characters, so name31's last "12"
    // becomes the next word, Age, and every later word shifts one column. "abcdef" under Nat keeps
    // 4 characters.
    ASSERT_EQ(read.count, 3);
    EXPECT_STREQ(read.table[1].Name, name27.substr(0, 24).c_str());
    EXPECT_STREQ(read.table[2].Name, name31.substr(0, 24).c_str());
    EXPECT_EQ(read.table[2].Age, 12);
    EXPECT_STREQ(read.table[2].Nat, "eng");
    EXPECT_EQ(read.table[2].St, 1);  // shifted by one place
    EXPECT_STREQ(read.table[3].Nat, "abcd");
}

TEST(ReadRosterFileTest, HeaderTakesNamesOfNineCharactersAndAtMost31) {
    std::string header = "NameXXXXXAge Nat";  // "NameXXXXX" then "Age"
    for (int i = 0; i < 28; ++i) {
        header += " x";
    }
    header += " Inj\n--\n";  // the 32nd name is not taken
    std::string line = "Smith 30 eng";
    for (int i = 0; i < 29; ++i) {
        line += " 9";
    }
    // "NameXXXXX" is taken as one name that matches nothing, so Name stays empty. Age and Nat are
    // names 2 and 3, and the 28 x's fill 4..31. Inj would be 32nd, so it keeps the table's 0
    // although the line has 32 words.
    const RosterRead read = ReadRosterText(header + line + "\n");
    ASSERT_EQ(read.count, 1);
    EXPECT_STREQ(read.table[1].Name, "");
    EXPECT_EQ(read.table[1].Age, 30);
    EXPECT_STREQ(read.table[1].Nat, "eng");
    EXPECT_EQ(read.table[1].Inj, 0);
}

TEST(ReadRosterFileTest, LongRowIsOneLine) {
    // Past its 254th character a row goes on: what follows is no row of its
    // own, however many words it holds.
    std::string row = Row("Smith");
    // The blanks pad Smith's line to 300 characters, and Ghost's row follows on the same line,
    // ahead of Smith's own line feed, which then ends an empty line. Ghost is thus part of Smith's
    // line and never becomes a player.
    row.insert(row.size() - 1, std::string(300 - row.size(), ' ') + " " + Row("Ghost"));
    const RosterRead read = ReadRosterText(kHeader + row + Row("Jones"));
    ASSERT_EQ(read.count, 2);
    EXPECT_STREQ(read.table[1].Name, "Smith");
    EXPECT_EQ(read.table[1].Fit, 95);
    EXPECT_STREQ(read.table[2].Name, "Jones");
}

TEST(ReadRosterFileTest, SecondLineIsPassedOverWhole) {
    // The header alone, then a 260-dash second line with Ghost's row on it. The whole line is
    // passed over, even past 254 characters.
    const std::string header = kHeader.substr(0, kHeader.find('\n') + 1);
    const RosterRead read =
        ReadRosterText(header + std::string(260, '-') + " " + Row("Ghost") + Row("Smith"));
    ASSERT_EQ(read.count, 1);
    EXPECT_STREQ(read.table[1].Name, "Smith");
}

TEST(ReadRosterFileTest, LaterOfTwoEqualColumnsWins) {
    // Inj is the 2nd and the 19th column; the later column's 0 overwrites the earlier 3.
    const RosterRead read = ReadRosterText(
        "Name Inj Age Nat St Tk Ps Sh Ag KAb TAb PAb SAb Gam Sav Ktk Kps Sht Inj\n--\n"
        "Smith 3 25 eng 1 12 8 5 20 100 200 300 400 7 0 1 2 3 0\n");
    ASSERT_EQ(read.count, 1);
    EXPECT_EQ(read.table[1].Inj, 0);
}

TEST(ReadRosterFileTest, NumbersConvertLikeAtoi) {
    // "7x" gives 7, "x7" gives 0 and "+3" gives 3, while 99999999999 clamps to 2147483647, just as
    // Atoi32 converts.
    const RosterRead read = ReadRosterText(
        kHeader + "Smith -4 eng 7x x7 +3 99999999999 20 100 200 300 400 7 0 1 2 3 4 5 6 0 0 95\n");
    ASSERT_EQ(read.count, 1);
    EXPECT_EQ(read.table[1].Age, -4);
    EXPECT_EQ(read.table[1].St, 7);
    EXPECT_EQ(read.table[1].Tk, 0);
    EXPECT_EQ(read.table[1].Ps, 3);
    EXPECT_EQ(read.table[1].Sh, 2147483647);
}

TEST(ReadRosterFileTest, FilesWithoutPlayers) {
    // An empty file, a header alone, and a header with its dash line all give no players.
    EXPECT_EQ(ReadRosterText("").count, 0);
    EXPECT_EQ(ReadRosterText("Name Age\n").count, 0);
    EXPECT_EQ(ReadRosterText(kHeader).count, 0);
    // A second line that is a player line is lost with the dashes.
    const std::string noDashes =
        kHeader.substr(0, kHeader.find('\n') + 1) + Row("Lost") + Row("Kept");
    const RosterRead read = ReadRosterText(noDashes);
    ASSERT_EQ(read.count, 1);
    EXPECT_STREQ(read.table[1].Name, "Kept");
}

TEST(ReadRosterFileTest, CrLfLines) {
    std::string text = kHeader + Row("Smith", 1) + Row("Jones");
    // A '\r' goes before each '\n'; the search resumes at at + 2 to step past the pair just made.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
        text.insert(at, "\r");
    }
    const RosterRead read = ReadRosterText(text);
    ASSERT_EQ(read.count, 2);
    EXPECT_EQ(read.table[1].Fit, 95);
    EXPECT_EQ(read.table[1].Inj, 1);
}

// The text with every line feed replaced by the given line ends, by turns.
std::string WithLineEnds(const std::string& text, const std::vector<std::string>& ends) {
    std::string result;
    size_t turn = 0;
    for (char c : text) {
        if (c == '\n') {
            // Line ends are used in turn, cycling through `ends`.
            result += ends[turn++ % ends.size()];
        } else {
            result += c;
        }
    }
    return result;
}

TEST(ReadRosterFileTest, LoneCarriageReturnsEndLines) {
    const std::string text = kHeader + Row("Smith", 1) + Row("Jones", 0, 2) + Row("Brown");
    // The second set mixes all three line ends in one file, so each line's end must be recognised
    // on its own.
    for (const std::vector<std::string>& ends :
         {std::vector<std::string>{"\r"}, std::vector<std::string>{"\r", "\r\n", "\n"}}) {
        const RosterRead read = ReadRosterText(WithLineEnds(text, ends));
        ASSERT_EQ(read.count, 3) << ends.size();
        EXPECT_STREQ(read.table[1].Name, "Smith");
        EXPECT_EQ(read.table[1].Inj, 1);
        EXPECT_EQ(read.table[1].Fit, 95);
        EXPECT_STREQ(read.table[2].Name, "Jones");
        EXPECT_EQ(read.table[2].Sus, 2);
        EXPECT_STREQ(read.table[3].Name, "Brown");
    }
}

TEST(ReadRosterFileTest, CarriageReturnOnlyRosterStopsAtCount) {
    std::string text = kHeader;
    for (int i = 1; i <= 5; ++i) {
        text += Row("P" + std::to_string(i));
    }
    // With only CR line ends, the reader must still stop right after P3's line, leaving exactly P4
    // and P5 with their CRs.
    const RosterRead read = ReadRosterText(WithLineEnds(text, {"\r"}), 3);
    ASSERT_EQ(read.count, 3);
    EXPECT_STREQ(read.table[3].Name, "P3");
    EXPECT_EQ(read.unread, WithLineEnds(Row("P4") + Row("P5"), {"\r"}));
}

// The header's names padded to columns `width` characters apart.
std::string PaddedHeader(size_t width) {
    std::istringstream names(kHeader.substr(0, kHeader.find('\n')));
    std::string header;
    for (std::string name; names >> name;) {
        header += name;
        // Each name plus blanks takes exactly `width` characters, so the nth name starts at (n -
        // 1) * width. width must not be below any name's length.
        header.resize(header.size() + width - name.size(), ' ');
    }
    return header;
}

TEST(ReadRosterFileTest, WideHeaderKeepsItsLaterColumns) {
    // Columns 14 apart put Inj and Sus beyond 254 characters.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const std::string header = PaddedHeader(14);
        // Inj is the 21st name and starts at 20 * 14 = 280.
        ASSERT_GT(header.find("Inj"), 254u);
        const RosterRead read =
            ReadRosterText(WithLineEnds(header + "\n--\n" + Row("Smith", 3, 4), {end}));
        ASSERT_EQ(read.count, 1);
        EXPECT_STREQ(read.table[1].Name, "Smith");
        EXPECT_EQ(read.table[1].Inj, 3);
        EXPECT_EQ(read.table[1].Sus, 4);
        EXPECT_EQ(read.table[1].Fit, 95);
    }
}

TEST(ReadRosterFileTest, HeaderLineOfAnyLengthIsOneLine) {
    // A megabyte of blanks inside the header: still one line, its names kept,
    // the dash line after it ignored.
    std::string header = PaddedHeader(12);
    // A megabyte of blanks before Inj, so Inj and the names after it sit far along the header
    // line.
    header.insert(header.find("Inj"), std::string(1 << 20, ' '));
    const RosterRead read = ReadRosterText(header + "\n--\n" + Row("Smith", 3, 4));
    ASSERT_EQ(read.count, 1);
    EXPECT_EQ(read.table[1].Inj, 3);
    EXPECT_EQ(read.table[1].Sus, 4);
    // Names after the 31st are not taken, however far along the line.
    std::string many;
    for (int i = 0; i < 40; ++i) {
        // 40 names 20 blanks apart, with "Name" as the 36th, beyond the 31 names taken.
        many += std::string(20, ' ') + (i == 35 ? "Name" : "x");
    }
    const RosterRead beyond = ReadRosterText(many + "\n--\n" + Row("Smith"));
    ASSERT_EQ(beyond.count, 1);
    EXPECT_STREQ(beyond.table[1].Name, "");
    // A header line that never ends leaves no player line.
    EXPECT_EQ(ReadRosterText(header).count, 0);
}

// The row's words padded to columns `width` characters apart, as PaddedHeader.
std::string PaddedRow(const std::string& row, size_t width) {
    std::istringstream words(row);
    std::string padded;
    for (std::string word; words >> word;) {
        padded += word;
        // Same column arithmetic as PaddedHeader, then a line feed.
        padded.resize(padded.size() + width - word.size(), ' ');
    }
    return padded + "\n";
}

TEST(ReadRosterFileTest, WideRowsKeepTheirLaterColumns) {
    // Columns 14 apart put Inj, Sus and Fit beyond 254 characters of each row.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        const std::string row = PaddedRow(Row("Smith", 3, 4), 14);
        // The last '3' in the row is Inj's, the 21st word, at 20 * 14 = 280.
        ASSERT_GT(row.rfind('3'), 254u);  // Inj
        const RosterRead read =
            ReadRosterText(WithLineEnds(PaddedHeader(14) + "\n" + std::string(300, '-') + "\n" +
                                            row + PaddedRow(Row("Jones", 0, 2), 14),
                                        {end}));
        ASSERT_EQ(read.count, 2) << end;
        EXPECT_STREQ(read.table[1].Name, "Smith");
        EXPECT_EQ(read.table[1].Inj, 3);
        EXPECT_EQ(read.table[1].Sus, 4);
        EXPECT_EQ(read.table[1].Fit, 95);
        EXPECT_STREQ(read.table[2].Name, "Jones");
        EXPECT_EQ(read.table[2].Sus, 2);
        // Both rows are read and nothing is left, so the reader consumed the final line end too.
        EXPECT_EQ(read.unread, "");
    }
}

TEST(ReadRosterFileTest, RowOfAnyLengthIsOneLine) {
    // A megabyte of blanks inside a row: still one row, its later words kept.
    std::string row = Row("Smith", 3, 4);
    // The blanks go just before the Inj, Sus and Fit words, pushing them a megabyte along the row.
    row.insert(row.find(" 3 4 95"), std::string(1 << 20, ' '));
    const RosterRead read = ReadRosterText(kHeader + row + Row("Jones"));
    ASSERT_EQ(read.count, 2);
    EXPECT_EQ(read.table[1].Inj, 3);
    EXPECT_EQ(read.table[1].Sus, 4);
    EXPECT_STREQ(read.table[2].Name, "Jones");
    // Words after the 31st are passed over, however far along the row: the
    // 32nd to 60th are no row of their own.
    std::string many = "Smith";
    for (int i = 2; i <= 60; ++i) {
        many += std::string(20, ' ') + std::to_string(i);
    }
    // Smith and the numbers 2..60 make 60 words on one line. Age is word 2 and Fit word 23, and
    // words 32..60 are passed over. last = 2 lets Jones be the second and final entry.
    const RosterRead beyond = ReadRosterText(kHeader + many + "\n" + Row("Jones"), 2);
    ASSERT_EQ(beyond.count, 2);
    EXPECT_STREQ(beyond.table[1].Name, "Smith");
    EXPECT_EQ(beyond.table[1].Age, 2);
    EXPECT_EQ(beyond.table[1].Fit, 23);
    EXPECT_STREQ(beyond.table[2].Name, "Jones");
    // A long word is still split after 29 characters, its rest the next word.
    const RosterRead split =
        ReadRosterText(kHeader + std::string(29, 'x') + "25" + Row("").substr(3));
    ASSERT_EQ(split.count, 1);
    EXPECT_EQ(split.table[1].Age, 25);
    EXPECT_STREQ(split.table[1].Name, std::string(24, 'x').c_str());
    EXPECT_STREQ(split.table[1].Nat, "eng");
}

struct RtypeCase {
    const char* fitness;  // nullptr: unset
    const char* conceded;
    const char* minutes;
    int expected;
};

class GetRtypeTest : public ::testing::TestWithParam<RtypeCase> {};

TEST_P(GetRtypeTest, FollowsTheThreeSwitches) {
    const RtypeCase& c = GetParam();
    const char* keys[] = {"Fitness", "Conceded_Sub_Apps", "Minutes"};
    const char* values[] = {c.fitness, c.conceded, c.minutes};
    // Each key is cleared first, so a row that leaves it unset really finds it unset.
    for (int i = 0; i < 3; ++i) {
        ClearEnv(keys[i]);
        if (values[i] != nullptr) {
            SetEnv(keys[i], values[i]);
        }
    }
    EXPECT_EQ(Get_rtype(), c.expected);
    for (const char* key : keys) {
        ClearEnv(key);
    }
}

// Unset and "0" act alike, as the first and "0, 0, 0" rows show. The last two rows show a switch
// is on when its value converts to a non-zero number. "many" is off, while "-3", " 2" and "9x" are
// all on.
INSTANTIATE_TEST_SUITE_P(
    Table, GetRtypeTest,
    ::testing::Values(RtypeCase{nullptr, nullptr, nullptr, 1}, RtypeCase{"1", "1", "1", 2},
                      RtypeCase{"0", "1", "1", 3}, RtypeCase{nullptr, "1", nullptr, 4},
                      RtypeCase{"1", "1", "0", 5}, RtypeCase{"1", nullptr, nullptr, 6},
                      RtypeCase{nullptr, nullptr, "1", 7}, RtypeCase{"1", "0", "1", 8},
                      RtypeCase{"0", "0", "0", 1}, RtypeCase{nullptr, nullptr, "many", 1},
                      RtypeCase{"-3", " 2", "9x", 2}));

}  // namespace
