// Reading the downloader's text files as Windows editors save them.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "paths.h"
#include "test_support.h"
#include "text_lines.h"

namespace fenwarp {
namespace {

using fenwarp_test::TempFolder;
using fenwarp_test::writeFile;

// name becomes the suffix of the generated test name, so it holds only letters, digits and
// underscores.
struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// This lets gtest print a failing case by its name instead of by its raw bytes.
void PrintTo(const LinesCase& c, std::ostream* out) {
    *out << c.name;
}

// This collects lines until next returns false. The label "test file" appears in the reader's
// error messages, as the expected strings below show.
std::vector<std::string> readLines(const std::filesystem::path& path) {
    TextLines reader(path, "test file");
    std::vector<std::string> lines;
    std::string line;
    while (reader.next(line)) {
        lines.push_back(line);
    }
    return lines;
}

class TextLinesTable : public ::testing::TestWithParam<LinesCase> {};

TEST_P(TextLinesTable, GivesTheLinesWithoutMarkOrLineEnds) {
    TempFolder dir;
    // writeFile stores the bytes with no translation, so each case sees exactly the line ends and
    // marks it lists.
    writeFile(dir.path() / "file.txt", GetParam().bytes);
    EXPECT_EQ(readLines(dir.path() / "file.txt"), GetParam().lines);
}

// LF, CRLF and a lone CR each end a line, so "\n\r\n\r\rx" gives four blank lines and then "x".
// Only a UTF-8 mark at byte 0 is dropped. Ctrl-Z ends reading at once, so "b\x1Ac" gives "b".
// Literals are split where a letter follows a hex escape, because otherwise that letter would be
// read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Files, TextLinesTable,
    ::testing::Values(
        LinesCase{"empty", "", {}}, LinesCase{"lf", "a\nb\n", {"a", "b"}},
        LinesCase{"last_line_without_end", "a\nb", {"a", "b"}},
        LinesCase{"crlf", "a\r\nb\r\n", {"a", "b"}}, LinesCase{"lone_cr", "a\rb\r", {"a", "b"}},
        LinesCase{"mixed_ends", "a\rb\r\nc\nd", {"a", "b", "c", "d"}},
        LinesCase{"blank_lines_of_each_end", "\n\r\n\r\rx", {"", "", "", "", "x"}},
        LinesCase{"cr_cr_lf_is_two_ends", "a\r\r\nb", {"a", "", "b"}},
        LinesCase{"lf_cr_is_two_ends", "a\n\rb", {"a", "", "b"}},
        LinesCase{"utf8_mark_passed_over", "\xEF\xBB\xBF[ftp]\nhost=h\n", {"[ftp]", "host=h"}},
        LinesCase{"utf8_mark_alone", "\xEF\xBB\xBF", {}},
        LinesCase{"utf8_mark_then_lone_cr", "\xEF\xBB\xBF\ra", {"", "a"}},
        LinesCase{"only_the_first_mark_goes", "\xEF\xBB\xBF\xEF\xBB\xBFx", {"\xEF\xBB\xBFx"}},
        LinesCase{"mark_later_in_the_file_stays",
                  "a\n\xEF\xBB\xBF"
                  "b",
                  {"a",
                   "\xEF\xBB\xBF"
                   "b"}},
        LinesCase{"half_a_mark_is_text",
                  "\xEF\xBB"
                  "x\n",
                  {"\xEF\xBB"
                   "x"}},
        LinesCase{"short_look_alike_file", "\xEF", {"\xEF"}},
        LinesCase{"one_byte_file", "a", {"a"}},
        LinesCase{"ctrl_z_ends_the_file", "a\r\nb\r\n\x1A", {"a", "b"}},
        LinesCase{"ctrl_z_mid_line",
                  "a\nb\x1A"
                  "c\nd\n",
                  {"a", "b"}},
        LinesCase{"ctrl_z_after_cr", "a\r\x1A", {"a"}},
        LinesCase{"ctrl_z_first",
                  "\x1A"
                  "a\n",
                  {}},
        LinesCase{"blanks_and_tabs_stay", " a \t\n", {" a \t"}},
        LinesCase{"long_line", std::string(100000, 'x') + "\n", {std::string(100000, 'x')}}),
    [](const ::testing::TestParamInfo<LinesCase>& param) { return std::string(param.param.name); });

// This returns the runtime_error message, or "no error" if reading succeeds.
std::string errorOf(const std::filesystem::path& path) {
    try {
        readLines(path);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

TEST(TextLinesFile, Utf16IsRefusedNamingTheFile) {
    TempFolder dir;
    const auto path = dir.path() / "list.txt";
    const std::string refused = "The test file is in UTF-16; save it as UTF-8: " + pathToUtf8(path);
    for (const std::string& bytes :
         {std::string("\xFF\xFE[\0f\0]\0", 8), std::string("\xFE\xFF\0[\0f\0]", 8),
          std::string("\xFF\xFE", 2), std::string("\xFE\xFF\r\n", 4)}) {
        writeFile(path, bytes);
        EXPECT_EQ(errorOf(path), refused) << testing::PrintToString(bytes);
    }
    // One byte of a mark, or the two in the other order after text, is text.
    writeFile(path, "\xFF\n");
    EXPECT_EQ(readLines(path), std::vector<std::string>{"\xFF"});
    writeFile(path, "a\xFF\xFE\n");
    EXPECT_EQ(readLines(path), std::vector<std::string>{"a\xFF\xFE"});
}

TEST(TextLinesFile, MissingFileCannotBeOpened) {
    TempFolder dir;
    const auto path = dir.path() / "missing.txt";
    // The message names the file through pathToUtf8, as the UTF-16 refusal does.
    EXPECT_EQ(errorOf(path), "Failed to open test file: " + pathToUtf8(path));
}

}  // namespace
}  // namespace fenwarp
