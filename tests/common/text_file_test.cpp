/*
 * Exercises the text readers from text_file.h on files written into a scratch folder:
 * SkipByteOrderMark, ReadTextPiece, ReadWord, ReadChar with its NUL checks, and the Ctrl-Z end
 * that OpenTextFile streams keep. RestAfter is the shared harness: it writes the bytes, opens
 * them, runs one step on the stream and returns whatever getc still finds afterwards. Cases run on
 * a plain fopen stream, an OpenTextFile stream or both, and ReadWord is held to fscanf's own word
 * rules. The expected results sit in parameter tables, one row per byte pattern.
 */
#include "text_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace {

// A plain read-mode stdio stream, without any of OpenTextFile's handling.
FILE* OpenWithFopen(const char* path) {
    return std::fopen(path, "r");
}

// Gives OpenTextFile the signature RestAfter takes for its opener.
FILE* OpenAsText(const char* path) {
    return OpenTextFile(path);
}

// What is left to read after f ran on a file of the given bytes, opened by
// open (fopen unless told).
template <typename Step>
std::string RestAfter(const std::string& bytes, Step f,
                      FILE* (*open)(const char*) = OpenWithFopen) {
    // The folder lives until RestAfter returns; the file is closed first, before the destructor
    // removes the folder.
    ScratchFolder folder;
    folder.Write("text.txt", bytes);
    FILE* file = open("text.txt");
    // The step gets the open stream and must leave it open; whatever it did not consume is
    // gathered below with plain getc.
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
    // The streams that the checker reads go back to the start their own way.
    for (FILE* (*open)(const char*) : {OpenWithFopen, OpenAsText}) {
        // Starting at Unreadable means the check below sees what SkipByteOrderMark returned, not a
        // default that happens to match Plain.
        TextStart start = TextStart::Unreadable;
        const std::string rest = RestAfter(
            c.bytes, [&](FILE* file) { start = SkipByteOrderMark(file); }, open);
        EXPECT_EQ(start, c.start) << c.name;
        if (c.start != TextStart::Utf16) {
            EXPECT_EQ(rest, c.rest) << c.name;
        }
    }
}

// A mark is passed over only when all three of its bytes are there, and only once; a part of a
// mark, or a lone FF or FE, is handed back whole as text. A UTF-16 mark in either byte order is
// reported rather than skipped.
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
    // printf writes into a pipe, which the reader cannot seek back on.
    FILE* pipe = popen("printf 'ars'", "r");
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(SkipByteOrderMark(pipe), TextStart::Plain);
    char word[8] = "";
    // The word arrives whole, so the bytes taken while looking for a mark were not lost.
    EXPECT_EQ(std::fscanf(pipe, "%7s", word), 1);
    EXPECT_STREQ(word, "ars");
    pclose(pipe);
    pipe = popen("printf '\\357\\273a'", "r");
    ASSERT_NE(pipe, nullptr);
    // This output begins like a mark without being one, so the bytes already taken cannot be
    // handed back.
    EXPECT_EQ(SkipByteOrderMark(pipe), TextStart::Unreadable);
    pclose(pipe);
}
#endif

// Every piece ReadTextPiece gives for the bytes, line-end characters left
// out (a Windows text stream turns CR LF into LF before the reader sees it).
std::vector<std::string> Pieces(const std::string& bytes, size_t size) {
    std::vector<std::string> pieces;
    RestAfter(bytes, [&](FILE* file) {
        // ReadTextPiece fills at most size - 1 characters plus a terminator, as the cases below
        // show.
        std::vector<char> piece(size);
        while (ReadTextPiece(piece.data(), size, file) != nullptr) {
            // The copy ends at the terminator; trailing CR and LF are then stripped so that pieces
            // compare alike on either platform.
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

// With size 5 a piece holds four characters. A CR that still fits takes its LF along, so no empty
// piece follows; a CR that does not fit starts the next read and ends an empty line there.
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

// Every word that ReadWord gives with words of at most maxLen characters.
std::vector<std::string> Words(FILE* file, size_t maxLen) {
    std::vector<std::string> words;
    // One byte more than maxLen, for the terminator.
    std::vector<char> word(maxLen + 1);
    while (ReadWord(file, word.data(), maxLen)) {
        words.push_back(word.data());
    }
    return words;
}

class ReadWordTest : public ::testing::TestWithParam<std::string> {};

// The sheet's header was read with fscanf's "%49s": ReadWord takes the same
// words, however blanks, line ends, long runs and other bytes fall.
TEST_P(ReadWordTest, TakesTheWordsThatFscanfTakes) {
    const std::string& bytes = GetParam();
    std::vector<std::string> scanned;
    RestAfter(bytes, [&](FILE* file) {
        // Six bytes: the five characters %5s may take plus its terminator.
        char word[6];
        while (std::fscanf(file, "%5s", word) == 1) {
            scanned.push_back(word);
        }
    });
    std::vector<std::string> read;
    // Both readings use fopen streams over the same bytes; the cases cover every blank fscanf
    // skips, runs longer than five characters that split into several words, and non-ASCII and
    // control bytes that are not blanks.
    RestAfter(bytes, [&](FILE* file) { read = Words(file, 5); });
    EXPECT_EQ(read, scanned) << bytes;
}

INSTANTIATE_TEST_SUITE_P(Table, ReadWordTest,
                         ::testing::Values("", " \t\r\n\v\f", "ars", "  ars\nN\r\nGK Ward\n",
                                           "a\tb\vc\fd\re", "abcdefghijkl m", "abcde f",
                                           "\xC3\xA9t\xC3\xA9 x\xA0y",
                                           "a\x1B"
                                           "b\x7F c"));

// What a stream of OpenTextFile gives, read whole by each reader.
struct Readings {
    std::string text;  // fread to its end
    std::vector<std::string> words;
    std::vector<std::string> pieces;
};

Readings ReadEachWay(const std::string& bytes) {
    // Each reader gets its own OpenTextFile stream over the same bytes, so no reading disturbs
    // another.
    Readings readings;
    RestAfter(
        bytes,
        [&](FILE* file) {
            char buffer[4096];
            size_t got = 0;
            while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
                readings.text.append(buffer, got);
            }
        },
        OpenAsText);
    RestAfter(
        bytes, [&](FILE* file) { readings.words = Words(file, 49); }, OpenAsText);
    RestAfter(
        bytes,
        [&](FILE* file) {
            // Sixteen bytes hold each nine-byte line of kLong whole, so each piece is one line.
            char piece[16];
            while (ReadTextPiece(piece, sizeof piece, file) != nullptr) {
                std::string text = piece;
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
                    text.pop_back();
                }
                readings.pieces.push_back(text);
            }
        },
        OpenAsText);
    return readings;
}

struct CtrlZCase {
    const char* name;
    std::string bytes;
    std::string text;
    std::vector<std::string> words;
};

class CtrlZTest : public ::testing::TestWithParam<CtrlZCase> {};

// The Windows runtime's text mode ends a file at a Ctrl-Z: so does every
// reader of a text file on either platform.
TEST_P(CtrlZTest, EndsTheTextForEveryReader) {
    const CtrlZCase& c = GetParam();
    const Readings readings = ReadEachWay(c.bytes);
    EXPECT_EQ(readings.text, c.text) << c.name;
    EXPECT_EQ(readings.words, c.words) << c.name;
    // The expected pieces are the expected text split at each LF.
    std::vector<std::string> lines;
    std::string line;
    for (char ch : c.text) {
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += ch;
        }
    }
    // A last line without an LF still counts, but nothing is added after a final LF.
    if (!line.empty()) {
        lines.push_back(line);
    }
    EXPECT_EQ(readings.pieces, lines) << c.name;
}

// 9,000 bytes of lines: past the first buffer that is read.
std::string LongText() {
    std::string text;
    for (int i = 0; i < 1000; ++i) {
        text += "abcdefgh\n";
    }
    return text;
}
// It is defined above the table that uses it, so within this file it is built first.
const std::string kLong = LongText();
const std::vector<std::string> kLongWords(1000, "abcdefgh");

// Every reader stops at the first Ctrl-Z wherever it falls, and nothing after it is read, whether
// a NUL, more text or a second Ctrl-Z.
INSTANTIATE_TEST_SUITE_P(
    Table, CtrlZTest,
    ::testing::Values(CtrlZCase{"no Ctrl-Z", "ars\nN\n", "ars\nN\n", {"ars", "N"}},
                      CtrlZCase{"Ctrl-Z at the end", "ars\nN\n\x1A", "ars\nN\n", {"ars", "N"}},
                      CtrlZCase{"Ctrl-Z within the text: the rest is not read",
                                "ars\nN\x1A"
                                "GK Ward\n",
                                "ars\nN",
                                {"ars", "N"}},
                      CtrlZCase{"Ctrl-Z first",
                                "\x1A"
                                "ars\n",
                                "",
                                {}},
                      CtrlZCase{"a NUL after the Ctrl-Z is not read",
                                std::string("ars\n\x1A\0x", 7),
                                "ars\n",
                                {"ars"}},
                      CtrlZCase{"Ctrl-Z past the first buffer",
                                kLong + "\x1A"
                                        "y\n",
                                kLong, kLongWords},
                      CtrlZCase{"two Ctrl-Z",
                                "a\x1A"
                                "b\x1A"
                                "c",
                                "a",
                                {"a"}}));

// As in the Windows runtime, the end at the Ctrl-Z holds after a seek too.
TEST(CtrlZTest, ASeekBackReadsUpToTheCtrlZAgain) {
    RestAfter(
        "abc\x1A"
        "def",
        [](FILE* file) {
            char text[8] = "";
            // The first read stops at the Ctrl-Z after three bytes.
            EXPECT_EQ(std::fread(text, 1, sizeof text, file), 3u);
            ASSERT_EQ(std::fseek(file, 1, SEEK_SET), 0);
            // From offset 1, only b and c remain before the Ctrl-Z.
            EXPECT_EQ(std::fread(text, 1, sizeof text, file), 2u);
            EXPECT_EQ(std::string(text, 2), "bc");
        },
        OpenAsText);
}

struct NulCase {
    const char* name;
    std::string bytes;
    std::string read;  // what ReadChar gives before it stops
    bool stoppedAtNul;
};

class NulTest : public ::testing::TestWithParam<NulCase> {};

// A NUL byte stops ReadChar as the end of the text does, for good, and the
// reader can tell the two apart.
TEST_P(NulTest, StopsReadCharAndIsToldApartFromTheEnd) {
    const NulCase& c = GetParam();
    RestAfter(
        c.bytes,
        [&](FILE* file) {
            std::string read;
            // ReadChar is called until EOF, which comes at the true end, at a Ctrl-Z or at a NUL.
            for (int ch = ReadChar(file); ch != EOF; ch = ReadChar(file)) {
                read += static_cast<char>(ch);
            }
            EXPECT_EQ(read, c.read) << c.name;
            EXPECT_EQ(StoppedAtNul(file), c.stoppedAtNul) << c.name;
            // Once stopped, ReadChar keeps returning EOF and StoppedAtNul keeps its answer.
            EXPECT_EQ(ReadChar(file), EOF) << c.name;
            EXPECT_EQ(StoppedAtNul(file), c.stoppedAtNul) << c.name;
            // RestHoldsNul matches StoppedAtNul in every row; in the Ctrl-Z row both are false, so
            // a NUL past a Ctrl-Z does not count.
            EXPECT_EQ(RestHoldsNul(file), c.stoppedAtNul) << c.name;
        },
        OpenAsText);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NulTest,
    ::testing::Values(NulCase{"text", "ars\nN\n", "ars\nN\n", false},
                      NulCase{"empty file", "", "", false},
                      NulCase{"a NUL within", std::string("ars\0N\n", 6), "ars", true},
                      NulCase{"a NUL first", std::string("\0a", 2), "", true},
                      NulCase{"UTF-16 without a mark", std::string("a\0r\0s\0", 6), "a", true},
                      NulCase{"a NUL after a Ctrl-Z", std::string("ars\x1A\0", 5), "ars", false},
                      NulCase{"a NUL past the first buffer", kLong + std::string("\0", 1), kLong,
                              true}));

TEST(NulTest, RestHoldsNulFindsANulNoReaderTook) {
    const std::string bytes("GK Ward\nDF Abbott\0\n", 19);
    RestAfter(
        bytes,
        [](FILE* file) {
            char word[50];
            // Only the first word is read, so the NUL in the second line is still ahead.
            ASSERT_TRUE(ReadWord(file, word, 49));
            EXPECT_STREQ(word, "GK");
            EXPECT_FALSE(StoppedAtNul(file));
            // RestHoldsNul finds the NUL ahead, although no reader has reached it yet.
            EXPECT_TRUE(RestHoldsNul(file));
        },
        OpenAsText);
    RestAfter(
        "GK Ward\n",
        [](FILE* file) {
            char word[50];
            ASSERT_TRUE(ReadWord(file, word, 49));
            // With no NUL anywhere, the same read leaves the check false.
            EXPECT_FALSE(RestHoldsNul(file));
        },
        OpenAsText);
}

// A word that a NUL cuts short is no word: the file is no text.
TEST(NulTest, AWordCutByANulIsNoWord) {
    RestAfter(
        std::string("GK ars\0 N", 9),
        [](FILE* file) {
            char word[50];
            // GK is followed by a blank, so it is a whole word.
            ASSERT_TRUE(ReadWord(file, word, 49));
            EXPECT_FALSE(StoppedAtNul(file));
            // ars runs straight into the NUL: ReadWord fails instead of returning a shortened
            // word, and it keeps failing from then on.
            EXPECT_FALSE(ReadWord(file, word, 49));
            EXPECT_TRUE(StoppedAtNul(file));
            EXPECT_FALSE(ReadWord(file, word, 49));
        },
        OpenAsText);
    // At the end of the text the last word is whole.
    RestAfter(
        "GK ars",
        [](FILE* file) {
            char word[50];
            ASSERT_TRUE(ReadWord(file, word, 49));
            ASSERT_TRUE(ReadWord(file, word, 49));
            EXPECT_STREQ(word, "ars");
            EXPECT_FALSE(StoppedAtNul(file));
        },
        OpenAsText);
}

}  // namespace
