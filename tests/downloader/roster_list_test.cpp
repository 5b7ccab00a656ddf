// The club list: line forms, messages and where the list is looked for.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "paths.h"
#include "roster_list.h"
#include "test_support.h"

namespace fenwarp {
namespace {

namespace fs = std::filesystem;
using fenwarp_test::ScopedCurrentPath;
using fenwarp_test::TempFolder;
using fenwarp_test::writeFile;

// The remote path a league/code pair must map to; callers pass lower-case parts, since the loader
// lower-cases what it reads.
std::string roster(const std::string& league, const std::string& code) {
    return "/public_html/text_files/" + league + "/roster/" + code + ".txt";
}

// One table row: the list text and either the sources expected on success or, when error is set,
// the exact what() text of the runtime_error.
struct ListCase {
    const char* name;
    std::string list;
    std::vector<std::string> sources;  // expected when `error` is empty
    std::string error;
};

// gtest calls this to print a failing parameter; printing only the name keeps the multi-line list
// text out of the report.
void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.name;
}

class RosterListTable : public ::testing::TestWithParam<ListCase> {};

// Each row writes rosters.txt into a fresh folder, and a default Config finds it there. A row that
// expects an error fails if loading returns, while an exception other than runtime_error escapes
// and fails the test.
TEST_P(RosterListTable, GivesSourcesOrTheMessage) {
    TempFolder dir;
    writeFile(dir.path() / "rosters.txt", GetParam().list);
    if (GetParam().error.empty()) {
        EXPECT_EQ(loadRosterSources(dir.path(), Config()), GetParam().sources);
        return;
    }
    try {
        const auto sources = loadRosterSources(dir.path(), Config());
        FAIL() << "no error; got " << sources.size() << " sources";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().error);
    }
}

// The rows show that the trimmed, lower-cased line is split at its first slash, with blanks around
// the parts removed. The league may hold blanks, but the code must be exactly three bytes of any
// kind, so "a/b" and "1 #" pass and a remark after a pair lengthens the code. A line that starts
// with a slash is a remote path. Duplicates are compared as final paths and keep their first
// place. A byte-order mark, #/; remarks, blank lines and CR, LF or CR LF ends are all accepted.
// One bad line fails the whole file, and no entries is an error too.
INSTANTIATE_TEST_SUITE_P(
    Lines, RosterListTable,
    ::testing::Values(
        ListCase{"pairs_in_order",
                 "eng/ars\nesp/rma\n",
                 {roster("eng", "ars"), roster("esp", "rma")},
                 ""},
        ListCase{
            "capitals_and_blanks_around_slash", "  ENG  /  ARS \r\n", {roster("eng", "ars")}, ""},
        ListCase{"league_with_inner_blank", "la liga/RMA\n", {roster("la liga", "rma")}, ""},
        ListCase{"second_slash_belongs_to_code", "eng/a/b\n", {roster("eng", "a/b")}, ""},
        ListCase{"code_bytes_not_tested", "eng/1 #\n", {roster("eng", "1 #")}, ""},
        ListCase{"single_slash_is_a_remote_path", "/\n", {"/"}, ""},
        ListCase{"remote_path_lower_cased",
                 "/Public_HTML/Extra/ABC.TXT\n",
                 {"/public_html/extra/abc.txt"},
                 ""},
        ListCase{"duplicates_keep_first_place",
                 "eng/ars\nesp/rma\nENG/ARS\n/public_html/text_files/esp/roster/rma.txt\nita/juv\n",
                 {roster("eng", "ars"), roster("esp", "rma"), roster("ita", "juv")},
                 ""},
        ListCase{"remarks_and_blank_lines_skipped",
                 "# clubs\n\n   \n ; old\neng/ars\r\n\r\n",
                 {roster("eng", "ars")},
                 ""},
        ListCase{"last_line_without_line_feed", "eng/ars", {roster("eng", "ars")}, ""},
        ListCase{
            "code_of_two_bytes", "eng/AR\n", {}, "Invalid club code in rosters.txt line: eng/ar"},
        ListCase{"code_of_four_bytes",
                 "Eng/Arsn\n",
                 {},
                 "Invalid club code in rosters.txt line: eng/arsn"},
        ListCase{"remark_after_pair_lengthens_code",
                 "eng/ars ; gunners\n",
                 {},
                 "Invalid club code in rosters.txt line: eng/ars ; gunners"},
        ListCase{"no_slash",
                 "eng ars\n",
                 {},
                 "Invalid rosters.txt line: eng ars (expected league/code)"},
        ListCase{
            "slash_last", "ENG/\n", {}, "Invalid rosters.txt line: eng/ (expected league/code)"},
        ListCase{"error_after_good_lines",
                 "eng/ars\nbad\n",
                 {},
                 "Invalid rosters.txt line: bad (expected league/code)"},
        ListCase{"remarks_only", "# nothing\n;\n\n", {}, "No roster entries found in rosters.txt"},
        ListCase{"empty_file", "", {}, "No roster entries found in rosters.txt"},
        ListCase{"byte_order_mark_before_pair",
                 "\xEF\xBB\xBF"
                 "eng/ars\n",
                 {roster("eng", "ars")},
                 ""},
        ListCase{
            "byte_order_mark_before_remote_path", "\xEF\xBB\xBF/x/abc.txt\n", {"/x/abc.txt"}, ""},
        ListCase{"lone_cr_line_ends",
                 "# clubs\reng/ars\r\resp/rma",
                 {roster("eng", "ars"), roster("esp", "rma")},
                 ""}),
    [](const ::testing::TestParamInfo<ListCase>& param) { return std::string(param.param.name); });

// Returns the runtime_error message from loading, or "no error" when loading succeeds; any other
// exception passes through.
std::string errorOf(const fs::path& exeDir, const Config& config) {
    try {
        loadRosterSources(exeDir, config);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

// A setting that names a folder counts as missing, and the message names the resolved path; for an
// empty setting that is exeDir / "", which ends with a separator.
TEST(RosterListFile, MissingFileOrFolderNamesTheResolvedPath) {
    TempFolder dir;
    Config config;
    EXPECT_EQ(errorOf(dir.path(), config),
              "Missing rosters file: " + pathToUtf8(dir.path() / "rosters.txt"));
    config.rostersFile = "lists";
    fs::create_directory(dir.path() / "lists");
    EXPECT_EQ(errorOf(dir.path(), config),
              "Missing rosters file: " + pathToUtf8(dir.path() / "lists"));
    // An empty setting names the executable's folder itself.
    config.rostersFile = "";
    EXPECT_EQ(errorOf(dir.path(), config), "Missing rosters file: " + pathToUtf8(dir.path() / ""));
}

#ifndef _WIN32
// The folder stays readable while the file gets mode 0, so the file exists but cannot be opened;
// the check runs inside fenwarp_test::asUserWithoutRights and must give the open-failure message,
// not the missing-file one.
TEST(RosterListFile, UnreadableFileRaises) {
    TempFolder dir;
    writeFile(dir.path() / "rosters.txt", "eng/ars\n");
    chmod(dir.path().c_str(), 0755);
    chmod((dir.path() / "rosters.txt").c_str(), 0);
    EXPECT_TRUE(fenwarp_test::asUserWithoutRights([&] {
        return errorOf(dir.path(), Config()) ==
               "Failed to open rosters file: " + pathToUtf8(dir.path() / "rosters.txt");
    }));
}
#endif

// The relative name is joined to exeDir, not to the current folder: the same name under elsewhere,
// which is made current, holds a different club that must not appear.
TEST(RosterListFile, RelativeNameIsTakenFromTheExecutablesFolder) {
    TempFolder dir;
    const fs::path exeDir = dir.path() / "FACUP";
    const fs::path elsewhere = dir.path() / "elsewhere";
    writeFile(exeDir / "lists" / "clubs.txt", "eng/ars\n");
    writeFile(elsewhere / "lists" / "clubs.txt", "esp/rma\n");
    ScopedCurrentPath cwd(elsewhere);
    Config config;
    config.rostersFile = "lists/clubs.txt";
    EXPECT_EQ(loadRosterSources(exeDir, config), std::vector<std::string>{roster("eng", "ars")});
}

// An absolute setting leaves exeDir unused, and the error still says rosters.txt rather than the
// real file name.
TEST(RosterListFile, MessagesAlwaysSayRostersTxt) {
    TempFolder dir;
    writeFile(dir.path() / "clubs.list", "x\n");
    Config config;
    config.rostersFile = pathToUtf8(dir.path() / "clubs.list");
    EXPECT_EQ(errorOf(fs::path("/unused"), config),
              "Invalid rosters.txt line: x (expected league/code)");
}

}  // namespace
}  // namespace fenwarp
