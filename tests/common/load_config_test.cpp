/*
 * Tests LoadConfigFile, which reads league.dat from the current folder and puts each "key = value"
 * line into the environment. Each table row clears the keys in kKeys, sets its `before` pairs,
 * writes the file into a fresh scratch folder, loads it and compares each `expected` key against
 * EnvOf, which gives "<unset>" for an absent key. The rows fix how lines are split and cut, the
 * mode an "Abbrevations:" line turns on that prefixes later keys with "abbr_", and how a leading
 * byte-order mark is handled. Death tests cover a missing or UTF-16 file and EXIT.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "commonutils.h"
#include "scratch_folder.h"

namespace {

// Longer than the 99 characters a value is cut to, so the cut shows.
const std::string kLongValue(120, 'v');
// A 99-character key lets rows reach the 199-character limit on a whole entry.
const std::string kKey99(99, 'K');

struct ConfigCase {
    const char* name;
    std::string file;
    std::map<std::string, std::string> before;    // set before the load
    std::map<std::string, std::string> expected;  // value or "<unset>"
};

// Every key any row touches, cleared before and after each row so no row sees another's
// environment. The last two are keys that would keep the file's leading bytes as part of their
// name.
const std::string kKeys[] = {"LcA",
                             "LcB",
                             "abbr_LcA",
                             "abbr_LcB",
                             "abbr_Abbrevations:",
                             kKey99,
                             "abbr_" + kKey99,
                             "\xEF\xBB\xBFLcB",
                             "\xEF\xBBLcA"};

class LoadConfigTest : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(LoadConfigTest, PutsThePairsIntoTheEnvironment) {
    const ConfigCase& c = GetParam();
    ScratchFolder folder;
    for (const std::string& key : kKeys) {
        // The environment is process-wide and outlives each row, so stale values must be removed
        // first.
        ClearEnv(key.c_str());
    }
    for (const auto& [key, value] : c.before) {
        SetEnv(key.c_str(), value);
    }
    folder.Write("league.dat", c.file);
    // No return value is checked: the result is read back only through the environment.
    LoadConfigFile();
    for (const auto& [key, value] : c.expected) {
        EXPECT_EQ(EnvOf(key.c_str()), value) << c.name << ": " << key;
    }
    // Clearing again keeps later tests, which share the same process environment, from seeing this
    // row's keys.
    for (const std::string& key : kKeys) {
        ClearEnv(key.c_str());
    }
}

// Pads with blanks to exactly `size` characters, or cuts a longer text, so a row can place a word
// at a chosen column. For example, PaddedTo("LcA = 1", 499) is those 7 characters and then 492
// blanks.
std::string PaddedTo(std::string text, size_t size) {
    text.resize(size, ' ');
    return text;
}

// A plain entry is key, "=" and value, so 99 + 1 + 99 = 199 fits whole. With "abbr_" the key grows
// to 104, leaving 199 - 105 = 94 characters of value. Lines are read in pieces of 499 characters:
// padding to 499 ends the first piece exactly, and 497 characters plus "XX" put the boundary right
// after "XX", so the next piece starts at "LcB". The mark rows show it is left out of that count.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadConfigTest,
    ::testing::Values(
        ConfigCase{"pair", "LcA = 5\n", {}, {{"LcA", "5"}}},
        ConfigCase{"blank lines put nothing", "\n \n\t\n", {}, {{"LcA", "<unset>"}}},
        ConfigCase{"tabs and CR LF", "LcA\t=\t6\r\nLcB = 7\r\n", {}, {{"LcA", "6"}, {"LcB", "7"}}},
        ConfigCase{"no line feed at the end", "LcA = 8", {}, {{"LcA", "8"}}},
        ConfigCase{"later line wins", "LcA = 1\nLcA = 2\n", {}, {{"LcA", "2"}}},
        ConfigCase{"words after the value ignored", "LcA = 3 4 5\n", {}, {{"LcA", "3"}}},
        ConfigCase{"no blanks around = puts nothing",
                   "LcA=5\nLcB =5\n",
                   {},
                   {{"LcA", "<unset>"}, {"LcB", "<unset>"}}},
        ConfigCase{
            "second word not = puts nothing", "LcA is 5\n# LcA = 5\n", {}, {{"LcA", "<unset>"}}},
        ConfigCase{"empty value removes the key", "LcA =\n", {{"LcA", "9"}}, {{"LcA", "<unset>"}}},
        ConfigCase{
            "key not in the file keeps its value", "LcB = 1\n", {{"LcA", "9"}}, {{"LcA", "9"}}},
        ConfigCase{"Abbrevations: alone switches the mode",
                   "LcA = 1\nAbbrevations:\nLcB = 2\n",
                   {},
                   {{"LcA", "1"}, {"LcB", "<unset>"}, {"abbr_LcB", "2"}}},
        ConfigCase{"abbreviated key leaves the plain key",
                   "Abbrevations:\nLcA = 4\n",
                   {{"LcA", "9"}},
                   {{"LcA", "9"}, {"abbr_LcA", "4"}}},
        ConfigCase{"Abbrevations: = value is stored with the prefix",
                   "Abbrevations: = 7\nLcA = 1\n",
                   {},
                   {{"abbr_Abbrevations:", "7"}, {"abbr_LcA", "1"}, {"LcA", "<unset>"}}},
        ConfigCase{"other letter case is no switch",
                   "abbrevations:\nLcA = 1\n",
                   {},
                   {{"LcA", "1"}, {"abbr_LcA", "<unset>"}}},
        ConfigCase{"other spelling is no switch",
                   "Abbreviations:\nLcA = 1\n",
                   {},
                   {{"LcA", "1"}, {"abbr_LcA", "<unset>"}}},
        ConfigCase{"mode is never switched off",
                   "Abbrevations:\n\nOther:\nLcA = 1\n",
                   {},
                   {{"LcA", "<unset>"}, {"abbr_LcA", "1"}}},
        ConfigCase{"value cut to 99 characters",
                   "LcA = " + kLongValue + "\n",
                   {},
                   {{"LcA", std::string(99, 'v')}}},
        ConfigCase{"overlong key: its rest is the second word",
                   kKey99 + "LcA = 1\n",
                   {},
                   {{kKey99, "<unset>"}, {"LcA", "<unset>"}}},
        ConfigCase{"plain entry of 199 characters is whole",
                   kKey99 + " = " + std::string(99, 'w') + "\n",
                   {},
                   {{kKey99, std::string(99, 'w')}}},
        ConfigCase{"abbreviated entry cut to 199 characters",
                   "Abbrevations:\n" + kKey99 + " = " + std::string(99, 'w') + "\n",
                   {},
                   {{"abbr_" + kKey99, std::string(94, 'w')}}},
        ConfigCase{"line of 600 characters is two pieces",
                   PaddedTo("LcA = 1", 499) + PaddedTo("LcB = 2", 101) + "\n",
                   {},
                   {{"LcA", "1"}, {"LcB", "2"}}},
        ConfigCase{"piece boundary splits a word",
                   PaddedTo("LcA = 1", 497) + "XXLcB = 2\n",
                   {},
                   {{"LcA", "1"}, {"LcB", "2"}}},
        ConfigCase{"CR only lines", "LcA = 1\rLcB = 2\r", {}, {{"LcA", "1"}, {"LcB", "2"}}},
        ConfigCase{"LF, CR LF and CR mixed",
                   "LcA = 1\nAbbrevations:\r\nLcB = 2\r\rLcA = 3",
                   {},
                   {{"LcA", "1"}, {"abbr_LcB", "2"}, {"abbr_LcA", "3"}}},
        ConfigCase{"CR only lines keep the cut at 499 characters",
                   PaddedTo("LcA = 1", 497) + "XXLcB = 2\rLcB = 3\r",
                   {},
                   {{"LcA", "1"}, {"LcB", "3"}}},
        ConfigCase{"byte-order mark before the first key",
                   "\xEF\xBB\xBFLcA = 1\nLcB = 2\n",
                   {},
                   {{"LcA", "1"}, {"LcB", "2"}}},
        ConfigCase{"byte-order mark on a line of its own",
                   "\xEF\xBB\xBF\r\nLcA = 1\r\n",
                   {},
                   {{"LcA", "1"}}},
        ConfigCase{"byte-order mark does not count in the first piece",
                   "\xEF\xBB\xBF" + PaddedTo("LcA = 1", 497) + "XXLcB = 2\n",
                   {},
                   {{"LcA", "1"}, {"LcB", "2"}}},
        ConfigCase{"a mark later in the file is part of its word",
                   "LcA = 1\n\xEF\xBB\xBFLcB = 2\n",
                   {},
                   {{"LcA", "1"}, {"LcB", "<unset>"}}},
        ConfigCase{"start that only looks like a mark",
                   "\xEF\xBBLcA = 1\nLcB = 2\n",
                   {},
                   {{"LcA", "<unset>"}, {"LcB", "2"}}}));

// The mode must be reset by each call, or the second load would store abbr_LcA instead of LcA.
TEST(LoadConfigFileTest, AbbreviationModeStartsOffAtEveryLoad) {
    ScratchFolder folder;
    folder.Write("league.dat", "Abbrevations:\n");
    LoadConfigFile();
    folder.Write("league.dat", "LcA = 3\n");
    LoadConfigFile();
    EXPECT_EQ(EnvOf("LcA"), "3");
    ClearEnv("LcA");
}

TEST(LoadConfigFileDeathTest, MissingFileEndsWithStatusOne) {
    ScratchFolder folder;
    // With Prompt_To_Finish at 0 the exit ends at once without a prompt, as ExitDeathTest checks,
    // so the child process waits for no input.
    Prompt_To_Finish = 0;
    EXPECT_EXIT(LoadConfigFile(), ::testing::ExitedWithCode(1), "");
}

TEST(LoadConfigFileDeathTest, Utf16FileEndsWithStatusOne) {
    // Both byte orders of the mark are tried, each in a scratch folder of its own.
    for (const std::string mark : {"\xFF\xFE", "\xFE\xFF"}) {
        ScratchFolder folder;
        Prompt_To_Finish = 0;
        // The explicit length of 16 keeps the embedded zero bytes that a plain C string would stop
        // at. "\0001" is the octal escape "\000" followed by the character '1'.
        folder.Write("league.dat", mark + std::string("L\0c\0A\0 \0=\0 \0001\0\n\0", 16));
        EXPECT_EXIT(LoadConfigFile(), ::testing::ExitedWithCode(1), "");
    }
}

TEST(ExitDeathTest, EndsAtOnceWithoutPrompt) {
    Prompt_To_Finish = 0;
    // EXIT hands its argument on as the process status, zero included.
    EXPECT_EXIT(EXIT(3), ::testing::ExitedWithCode(3), "");
    EXPECT_EXIT(EXIT(0), ::testing::ExitedWithCode(0), "");
}

}  // namespace
