#include "text_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace {

// What is left to read after f ran on a file of the given bytes.
template <typename Step>
std::string RestAfter(const std::string& bytes, Step f) {
    ScratchFolder folder;
    folder.Write("text.txt", bytes);
    FILE* file = std::fopen("text.txt", "r");
    f(file);
    std::string rest;
    for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
        rest += static_cast<char>(c);
    }
    std::fclose(file);
    return rest;
}

struct MarkCase {
    const char* name;
    std::string bytes;
    TextStart start;
    std::string rest;  // unread afterwards; for UTF-16 not looked at
};

class SkipByteOrderMarkTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(SkipByteOrderMarkTest, PassesOverAUtf8MarkOnly) {
    const MarkCase& c = GetParam();
    TextStart start = TextStart::Unreadable;
    const std::string rest =
        RestAfter(c.bytes, [&](FILE* file) { start = SkipByteOrderMark(file); });
    EXPECT_EQ(start, c.start) << c.name;
    if (c.start != TextStart::Utf16) {
        EXPECT_EQ(rest, c.rest) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkipByteOrderMarkTest,
    ::testing::Values(MarkCase{"empty file", "", TextStart::Plain, ""},
                      MarkCase{"no mark", "ars\n", TextStart::Plain, "ars\n"},
                      MarkCase{"UTF-8 mark",
                               "\xEF\xBB\xBF"
                               "ars\n",
                               TextStart::Plain, "ars\n"},
                      MarkCase{"UTF-8 mark alone", "\xEF\xBB\xBF", TextStart::Plain, ""},
                      MarkCase{"two UTF-8 marks: the second is text",
                               "\xEF\xBB\xBF\xEF\xBB\xBF"
                               "a",
                               TextStart::Plain,
                               "\xEF\xBB\xBF"
                               "a"},
                      MarkCase{"first two bytes of a mark",
                               "\xEF\xBB"
                               "a",
                               TextStart::Plain,
                               "\xEF\xBB"
                               "a"},
                      MarkCase{"first byte of a mark", "\xEF", TextStart::Plain, "\xEF"},
                      MarkCase{"FF alone",
                               "\xFF"
                               "a",
                               TextStart::Plain,
                               "\xFF"
                               "a"},
                      MarkCase{"FE alone", "\xFE", TextStart::Plain, "\xFE"},
                      MarkCase{"UTF-16 little-endian",
                               std::string("\xFF\xFE"
                                           "a\0",
                                           4),
                               TextStart::Utf16, ""},
                      MarkCase{"UTF-16 big-endian", std::string("\xFE\xFF\0a", 4), TextStart::Utf16,
                               ""},
                      MarkCase{"UTF-16 mark alone", "\xFF\xFE", TextStart::Utf16, ""}));

#ifndef _WIN32
// A pipe cannot go back: a start that only looks like a mark cannot be
// handed on whole, and says so; any other start can.
TEST(SkipByteOrderMarkTest, PipeStart) {
    FILE* pipe = popen("printf 'ars'", "r");
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(SkipByteOrderMark(pipe), TextStart::Plain);
    char word[8] = "";
    EXPECT_EQ(std::fscanf(pipe, "%7s", word), 1);
    EXPECT_STREQ(word, "ars");
    pclose(pipe);
    pipe = popen("printf '\\357\\273a'", "r");
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(SkipByteOrderMark(pipe), TextStart::Unreadable);
    pclose(pipe);
}
#endif

// Every piece ReadTextPiece gives for the bytes, line-end characters left
// out (a Windows text stream turns CR LF into LF before the reader sees it).
std::vector<std::string> Pieces(const std::string& bytes, size_t size) {
    std::vector<std::string> pieces;
    RestAfter(bytes, [&](FILE* file) {
        std::vector<char> piece(size);
        while (ReadTextPiece(piece.data(), size, file) != nullptr) {
            std::string text = piece.data();
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
                text.pop_back();
            }
            pieces.push_back(text);
        }
    });
    return pieces;
}

struct PieceCase {
    const char* name;
    std::string bytes;
    size_t size;
    std::vector<std::string> pieces;
};

class ReadTextPieceTest : public ::testing::TestWithParam<PieceCase> {};

TEST_P(ReadTextPieceTest, EndsAtLfCrLfOrCr) {
    const PieceCase& c = GetParam();
    EXPECT_EQ(Pieces(c.bytes, c.size), c.pieces) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadTextPieceTest,
    ::testing::Values(
        PieceCase{"empty file", "", 8, {}}, PieceCase{"LF", "a\nb\n", 8, {"a", "b"}},
        PieceCase{"CR LF", "a\r\nb\r\n", 8, {"a", "b"}}, PieceCase{"CR", "a\rb\r", 8, {"a", "b"}},
        PieceCase{"mixed, last line without an end", "a\r\rb\r\nc\nd", 8, {"a", "", "b", "c", "d"}},
        PieceCase{"long line cut at size - 1", "abcdefghij\rk\r", 5, {"abcd", "efgh", "ij", "k"}},
        PieceCase{"CR as the last character that fits: its LF goes with it",
                  "abc\r\nd\n",
                  5,
                  {"abc", "d"}},
        PieceCase{"full piece before a CR: the CR ends an empty line",
                  "abcd\re\r",
                  5,
                  {"abcd", "", "e"}}));

}  // namespace
