// Lines of the batch summary and the writing of 1errors.txt.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "batch_summary.h"

namespace {

using Lines = std::vector<std::string>;

struct SplitCase {
    const char* text;
    Lines lines;
};

// SplitLines cuts only at line feeds. A final feed adds no empty line, the other empty lines stay,
// and carriage returns remain on their lines.
TEST(BatchSummary, SplitsTextAtLineFeeds) {
    const SplitCase cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"\n\na\n\n", {"", "", "a", ""}},
        {"a\r\nb\r\n", {"a\r", "b\r"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitLines(c.text), c.lines);
    }
}

struct SheetResultCase {
    const char* sheet;
    const char* captured;
    int status;
    Lines kept;
};

// The line AppendSheetResult adds when a failed check left nothing to keep.
const char* const kNoReason = "Error: the sheet failed its check but no reason was captured";

// Lines are trimmed and empty ones dropped. The sheet's own exact success line is dropped too.
// With status 0 that leaves nothing, but with a nonzero status an empty remainder becomes the
// no-reason error.
TEST(BatchSummary, KeepsEveryTrimmedLineButTheSuccessLineOfThatSheet) {
    const SheetResultCase cases[] = {
        {"abcsht.txt", "The teamsheet abcsht.txt is correct\n", 0, {}},
        {"abcsht.txt", "The teamsheet abcsht.txt is correct\r\n", 0, {}},
        {"correctsht.txt", "The teamsheet correctsht.txt is correct\n", 0, {}},
        {"   sht.txt", "The teamsheet    sht.txt is correct\n", 0, {}},
        // The success line of another sheet, or not the whole line, is no success.
        {"abcsht.txt",
         "The teamsheet xyzsht.txt is correct\n",
         0,
         {"The teamsheet xyzsht.txt is correct"}},
        {"abcsht.txt",
         "The teamsheet abcsht.txt is correct!\n",
         1,
         {"The teamsheet abcsht.txt is correct!"}},
        // Error lines that hold "correct" in any letter case are kept.
        {"incorrectsht.txt",
         "Error: teamsheet is empty or invalid - incorrectsht.txt\n",
         1,
         {"Error: teamsheet is empty or invalid - incorrectsht.txt"}},
        {"corsht.txt",
         "Error: can't open roster file - CORRECTED.txt\n",
         1,
         {"Error: can't open roster file - CORRECTED.txt"}},
        {"abcsht.txt",
         "Error: Player Correctly wasn't found in the roster\n",
         1,
         {"Error: Player Correctly wasn't found in the roster"}},
        {"abcsht.txt", "CORRECT\nCorrection\ncorrec t\n", 1, {"CORRECT", "Correction", "correc t"}},
        {"abcsht.txt", "  \t\r\n\r\n  Error: x \r\n", 1, {"Error: x"}},
        {"abcsht.txt",
         "\nError in formation!!\nReason:  Illegal formation specified\n",
         1,
         {"Error in formation!!", "Reason:  Illegal formation specified"}},
        {"abcsht.txt",
         "\nError in conditionals (line 21)!!\nReason: bad",
         1,
         {"Error in conditionals (line 21)!!", "Reason: bad"}},
        {"abcsht.txt",
         "Error: unable to create temporary capture file",
         1,
         {"Error: unable to create temporary capture file"}},
        // A failed check whose output kept no line still shows an error.
        {"abcsht.txt", "", 1, {kNoReason}},
        {"abcsht.txt", " \n\t\r\n", 1, {kNoReason}},
        {"abcsht.txt", "The teamsheet abcsht.txt is correct\n", 1, {kNoReason}},
        {"abcsht.txt", "", 0, {}},
    };
    for (const SheetResultCase& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " / " + c.captured);
        // A line already in the list shows that results are appended after earlier lines, not
        // written over them.
        Lines lines{"ABC"};
        AppendSheetResult(c.sheet, c.captured, c.status, lines);
        Lines expected{"ABC"};
        expected.insert(expected.end(), c.kept.begin(), c.kept.end());
        EXPECT_EQ(lines, expected);
    }
}

// The count comes first, then the missing block only when codes are missing, then the results
// marker. The folder name prefixes the missing heading.
TEST(BatchSummary, HeadListsMissingCodesOnlyWhenThereAreAny) {
    EXPECT_EQ(SummaryHead(0, "Cup", {}), (Lines{"NUMBER OF SHEETS", "0", "--- CHECK RESULTS ---"}));
    EXPECT_EQ(SummaryHead(12, "Cup", {"NEW", "XYZ"}),
              (Lines{"NUMBER OF SHEETS", "12", "Cup MISSING SHEETS:", "NEW", "XYZ",
                     "--- CHECK RESULTS ---"}));
    // A drive's root folder has an empty name.
    EXPECT_EQ(SummaryHead(1, "", {"XYZ"})[2], " MISSING SHEETS:");
}

// Missing codes are roster codes with no sheet. Sheet codes that are not on the roster add
// nothing.
TEST(BatchSummary, MissingCodesAreRosterCodesWithoutSheet) {
    EXPECT_EQ(MissingCodes({"ABC", "NEW", "XYZ"}, {"ABC", "SHT", "ZED"}), (Lines{"NEW", "XYZ"}));
    EXPECT_EQ(MissingCodes({}, {"ABC"}), Lines{});
    EXPECT_EQ(MissingCodes({"ABC"}, {"ABC"}), Lines{});
}

// Reads raw bytes so that line ends are compared exactly as written.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SummaryFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Unique per run: test programs of several build folders run at once.
        folder_ =
            std::filesystem::temp_directory_path() / (std::string("batch_summary_") + info->name() +
                                                      "_" + std::to_string(std::random_device{}()));
        // Clears any leftover with the same name before creating the folder afresh.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    // Deletes the folder with everything a test left in it.
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

// Lines that are blank after trimming are skipped. The platform line end goes only between written
// lines, never after the last, and the longer old content must be gone entirely.
TEST_F(SummaryFileTest, WritesLineEndsBetweenLinesOnly) {
#ifdef _WIN32
    const std::string eol = "\r\n";
#else
    const std::string eol = "\n";
#endif
    const auto path = folder_ / "1errors.txt";
    {
        std::ofstream old(path, std::ios::binary);
        old << "an earlier, longer summary that must go\n";
    }
    ASSERT_TRUE(WriteSummaryFile(path.string().c_str(), {"A", "   ", "", "B  x", "C"}));
    EXPECT_EQ(ReadBytes(path), "A" + eol + "B  x" + eol + "C");
}

TEST_F(SummaryFileTest, ReportsAFileThatCannotBeCreated) {
    const auto path = folder_ / "1errors.txt";
    // A directory at the path makes the open fail. The result must be false, and the directory
    // must be left in place.
    std::filesystem::create_directory(path);
    EXPECT_FALSE(WriteSummaryFile(path.string().c_str(), {"A"}));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// The summary replaces the earlier one only whole and leaves no draft beside it.
TEST_F(SummaryFileTest, ReplacesTheEarlierSummaryThroughADraft) {
    const auto path = folder_ / "1errors.txt";
    const auto draft = folder_ / "1errors.txt.new";
    const std::string name = path.string();
    ASSERT_TRUE(ReplaceSummaryFile(name.c_str(), {"A", "B"}));
    {
        // Plants a stale draft to show that a later replace writes over it and leaves none behind.
        std::ofstream stale(draft, std::ios::binary);
        stale << "a draft left by a run that was stopped";
    }
    ASSERT_TRUE(ReplaceSummaryFile(name.c_str(), {"C"}));
    EXPECT_EQ(ReadBytes(path), "C");
    EXPECT_FALSE(std::filesystem::exists(draft));

    // Whatever else holds the draft's name is neither written through nor removed.
    std::filesystem::create_directory(draft);
    // With a directory holding the draft's name, the replace fails and the summary keeps its
    // content "C".
    EXPECT_FALSE(ReplaceSummaryFile(name.c_str(), {"D"}));
    EXPECT_EQ(ReadBytes(path), "C");
    EXPECT_TRUE(std::filesystem::is_directory(draft));
}

#ifdef __linux__
// Opening /dev/full succeeds but writes fail for lack of space, so success must not be reported.
TEST(BatchSummary, ReportsAFullDisk) {
    // Short and long summaries: the failure shows at the close or at a write.
    EXPECT_FALSE(WriteSummaryFile("/dev/full", {"A"}));
    EXPECT_FALSE(WriteSummaryFile("/dev/full", Lines(20000, "Error: Player X is injured")));
}
#endif

}  // namespace
