// Script lines and their words: the quoting rules of the scripts fenwarp writes.
#include <gtest/gtest.h>

#include "script_reader.h"

namespace {

struct TokenCase {
    const char* line;
    std::vector<std::string> words;
};

class TokenizeTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenizeTest, SplitsWords) {
    std::vector<std::string> words;
    std::string error;
    ASSERT_TRUE(tokenizeScriptLine(GetParam().line, words, error)) << error;
    EXPECT_EQ(words, GetParam().words);
}

// Inside quotes, a doubled quote stands for one, and backslashes are plain characters. A quoted
// part may start in the middle of a word, as after -password=. A quoted empty string still gives
// an empty word rather than none, and blank lines give no words.
INSTANTIATE_TEST_SUITE_P(
    Lines, TokenizeTest,
    ::testing::Values(TokenCase{"option batch abort", {"option", "batch", "abort"}},
                      TokenCase{"  get\t\"/a b/c.txt\"  ", {"get", "/a b/c.txt"}},
                      TokenCase{"lcd \"C:\\league\\FA\"\"CUP\"", {"lcd", "C:\\league\\FA\"CUP"}},
                      TokenCase{"open ftp://u@h/ -password=\"p\"\"w d%\\\"",
                                {"open", "ftp://u@h/", "-password=p\"w d%\\"}},
                      TokenCase{"get \"\"\"\"", {"get", "\""}},
                      TokenCase{"mv \"\" \"x\"", {"mv", "", "x"}},
                      TokenCase{"get \"a\"\"\"", {"get", "a\""}}, TokenCase{"", {}},
                      TokenCase{"   \t ", {}}));

TEST(TokenizeTest, UnclosedQuoteIsAnError) {
    // In get "a"", the doubled quote is read as a literal quote inside the string, so the string
    // never closes.
    for (const char* line : {"get \"abc", "get \"a\"\"", "open x -password=\"p"}) {
        std::vector<std::string> words;
        std::string error;
        EXPECT_FALSE(tokenizeScriptLine(line, words, error)) << line;
        EXPECT_FALSE(error.empty());
    }
}

TEST(TokenizeTest, GivesEachWordAsWritten) {
    std::vector<std::string> words;
    std::vector<std::string> raw;
    std::string error;
    // The optional fourth argument collects each word exactly as it stood, quotes included, while
    // the runs of blanks between words are dropped.
    ASSERT_TRUE(
        tokenizeScriptLine("open  ftp://u\"\"1@h/ -password=\"p\"\"w\"", words, error, &raw));
    EXPECT_EQ(raw, (std::vector<std::string>{"open", "ftp://u\"\"1@h/", "-password=\"p\"\"w\""}));
}

// A word written without quotes in which every double quote is doubled (the
// user name and host of the session address) reads back with single quotes;
// a word with any other quote is no such word.
struct UnquotedCase {
    const char* raw;
    bool ok;
    const char* word;
};

TEST(UnquotedWordTest, DoubledQuotesStandForOne) {
    // An even run of quotes halves, so a""""b reads as a""b. An odd run, a lone trailing quote or
    // a word that is itself quoted fails, and word is then not checked.
    for (const UnquotedCase& c :
         {UnquotedCase{"ftp://u@h/", true, "ftp://u@h/"},
          UnquotedCase{"ftp://u\"\"1@h/", true, "ftp://u\"1@h/"},
          UnquotedCase{"ftp://\"\"x\"\"@y@h/", true, "ftp://\"x\"@y@h/"},
          UnquotedCase{"a\"\"\"\"b", true, "a\"\"b"}, UnquotedCase{"\"ftp://u@h/\"", false, ""},
          UnquotedCase{"ftp://\"u\"@h/", false, ""}, UnquotedCase{"a\"\"\"b", false, ""},
          UnquotedCase{"ab\"", false, ""}}) {
        std::string word;
        EXPECT_EQ(readUnquotedWord(c.raw, word), c.ok) << c.raw;
        if (c.ok) {
            EXPECT_EQ(word, c.word) << c.raw;
        }
    }
}

TEST(SplitScriptLinesTest, TakesCrLfAndLfLines) {
    const auto lines = splitScriptLines("a\r\nb\n\r\nc d\r");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "a");
    EXPECT_EQ(lines[1].text, "b");
    EXPECT_EQ(lines[2].text, "");
    EXPECT_EQ(lines[3].text, "c d");
    EXPECT_EQ(lines[3].number, 4);
}

TEST(SplitScriptLinesTest, KeepsCarriageReturnInsideALine) {
    // A CR with no LF after it and not at the end of the text stays in the line.
    const auto lines = splitScriptLines("get \"a\rb\"\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "get \"a\rb\"");
}

}  // namespace
