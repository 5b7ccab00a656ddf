// prematch.ini reading and the shared text routines.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>

#include "config.h"
#include "test_support.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fenwarp {

// Lets the tests compare and print whole records.
static auto fields(const Config& c) {
    // std::tie builds a tuple of references, so equality compares these fields in order, and a
    // Config field left out of this list is not compared.
    return std::tie(c.host, c.username, c.password, c.downloadRosters, c.downloadSheets,
                    c.archiveSheets, c.winscpCom, c.targetDir, c.rostersFile, c.sheetsTemplate,
                    c.sheetsArchiveTemplate);
}
// Declared in namespace fenwarp, where Config lives, so argument-dependent lookup finds it when
// EXPECT_EQ compares two records.
static bool operator==(const Config& a, const Config& b) {
    return fields(a) == fields(b);
}
// gtest finds PrintTo by the same lookup and uses it to show both records when a comparison fails.
static void PrintTo(const Config& c, std::ostream* out) {
    *out << "{host=[" << c.host << "] username=[" << c.username << "] password=[" << c.password
         << "] rosters=" << c.downloadRosters << " sheets=" << c.downloadSheets
         << " archive=" << c.archiveSheets << " winscp=[" << c.winscpCom << "] target=["
         << c.targetDir << "] list=[" << c.rostersFile << "] sheetsT=[" << c.sheetsTemplate
         << "] archiveT=[" << c.sheetsArchiveTemplate << "]}";
}

namespace {

using fenwarp_test::TempFolder;
using fenwarp_test::writeFile;

// The switches default to on and the connection fields to empty, while the rosters file name and
// both templates have fixed defaults.
TEST(ConfigDefaults, MatchTheSettingsTable) {
    const Config c;
    EXPECT_EQ(c.host, "");
    EXPECT_EQ(c.username, "");
    EXPECT_EQ(c.password, "");
    EXPECT_TRUE(c.downloadRosters);
    EXPECT_TRUE(c.downloadSheets);
    EXPECT_TRUE(c.archiveSheets);
    EXPECT_EQ(c.winscpCom, "");
    EXPECT_EQ(c.targetDir, "");
    EXPECT_EQ(c.rostersFile, "rosters.txt");
    EXPECT_EQ(c.sheetsTemplate, "/public_html/submitter/{competition_upper}/*.txt");
    EXPECT_EQ(c.sheetsArchiveTemplate, "/public_html/submitter/{competition_upper}/arch/");
}

// expect edits a default Config into the record the file should produce, so each row names only
// what differs.
struct LoadCase {
    const char* name;
    std::string file;
    std::function<void(Config&)> expect;  // changes from the defaults
};

// Gives gtest a readable row name to print instead of the bytes of the std::function.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadConfigTable : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadConfigTable, GivesTheExpectedRecord) {
    // Each run writes its file into a fresh temporary folder of its own.
    TempFolder dir;
    const auto path = dir.path() / "prematch.ini";
    writeFile(path, GetParam().file);
    Config expected;
    GetParam().expect(expected);
    EXPECT_EQ(loadConfig(path), expected);
}

// Section and key names match in any case, and blanks or tabs around them and the value are
// trimmed. A value runs to the line end, keeping further = signs, ; remarks and quotes. A header
// with text after ] or no ] is no header, so later keys stay in the earlier section. An empty
// header, an unknown section, or placement before any header drops a key. The last assignment
// wins, even an empty one, and an unknown switch word leaves the value as it was.
INSTANTIATE_TEST_SUITE_P(
    Lines, LoadConfigTable,
    ::testing::Values(
        LoadCase{"crlf_line_ends",
                 "[ftp]\r\nhost = ftp.example.org\r\nusername=Club\r\npassword=pw\r\n",
                 [](Config& c) {
                     c.host = "ftp.example.org";
                     c.username = "Club";
                     c.password = "pw";
                 }},
        LoadCase{"capital_header_with_blanks_and_mixed_case_key",
                 "[  FTP ]\n  HoSt =  Ftp.Example.ORG  \n",
                 [](Config& c) { c.host = "Ftp.Example.ORG"; }},
        LoadCase{"value_keeps_further_equals", "[ftp]\npassword = a=b = c\n",
                 [](Config& c) { c.password = "a=b = c"; }},
        LoadCase{"remark_after_value_is_part_of_it", "[ftp]\nhost = h ; main server\n",
                 [](Config& c) { c.host = "h ; main server"; }},
        LoadCase{"header_with_remark_is_no_header",
                 "[ftp]\nhost=a\n[options] ; switches\nhost=b\ndownload_sheets=off\n",
                 [](Config& c) { c.host = "b"; }},
        LoadCase{"unclosed_header_is_no_header", "[ftp]\n[options\nhost=h\n",
                 [](Config& c) { c.host = "h"; }},
        LoadCase{"empty_header_ignores_later_keys", "[ftp]\nhost=a\n[   ]\nusername=u\n",
                 [](Config& c) { c.host = "a"; }},
        LoadCase{"empty_password_after_a_set_one", "[ftp]\npassword=secret\npassword=\n",
                 [](Config&) {}},
        LoadCase{"repeated_key_later_wins", "[ftp]\nhost=first\nhost=second\n",
                 [](Config& c) { c.host = "second"; }},
        LoadCase{"switch_off_in_capitals", "[OPTIONS]\nDownload_Sheets = OFF\n",
                 [](Config& c) { c.downloadSheets = false; }},
        LoadCase{"unknown_switch_word_or_none_keeps_default",
                 "[options]\ndownload_sheets = maybe\narchive_sheets =\ndownload_rosters\n",
                 [](Config&) {}},
        LoadCase{"unknown_switch_word_keeps_earlier_line",
                 "[options]\narchive_sheets=no\narchive_sheets=perhaps\n",
                 [](Config& c) { c.archiveSheets = false; }},
        LoadCase{"key_under_wrong_section_or_before_header",
                 "host=early\n[options]\nhost=wrong\npassword=x\n[ftp]\nusername=u\n",
                 [](Config& c) { c.username = "u"; }},
        LoadCase{"unknown_section_and_key", "[misc]\nhost=h\n[ftp]\nport=21\n", [](Config&) {}},
        LoadCase{"byte_order_mark_before_first_header", "\xEF\xBB\xBF[ftp]\nhost=h\nusername=u\n",
                 [](Config& c) {
                     // In the byte order mark row, the mark before the first header is skipped, so
                     // [ftp] still counts as a header.
                     c.host = "h";
                     c.username = "u";
                 }},
        LoadCase{"lone_cr_line_ends", "[ftp]\rhost=h\r[options]\rdownload_sheets=no",
                 [](Config& c) {
                     // A lone CR ends a line just as LF does, and the last line needs no line end.
                     c.host = "h";
                     c.downloadSheets = false;
                 }},
        LoadCase{"whole_line_comments_only", "[ftp]\n# host=x\n; host=y\n  ;host=z\nhost=real\n",
                 [](Config& c) { c.host = "real"; }},
        LoadCase{"line_without_equals_ignored", "[ftp]\nhost\nhost=h\n",
                 [](Config& c) { c.host = "h"; }},
        LoadCase{"last_line_without_line_feed", "[ftp]\nhost=h", [](Config& c) { c.host = "h"; }},
        LoadCase{"empty_file", "", [](Config&) {}},
        LoadCase{"every_other_setting",
                 "[options]\ndownload_rosters=0\narchive_sheets=No\n"
                 "[paths]\nwinscp_com = Tools\\WinSCP.com\ntarget_dir= ../Games \n"
                 "rosters_file=clubs.txt\n"
                 "[remote]\nsheets_template=/x/{competition_lower}/*.TXT\n"
                 "sheets_archive_template=\t/x/Done/\t\n",
                 [](Config& c) {
                     // 0 and No both read as off. Backslashes and .. in paths are kept as written,
                     // with only surrounding blanks and tabs cut.
                     c.downloadRosters = false;
                     c.archiveSheets = false;
                     c.winscpCom = "Tools\\WinSCP.com";
                     c.targetDir = "../Games";
                     c.rostersFile = "clubs.txt";
                     c.sheetsTemplate = "/x/{competition_lower}/*.TXT";
                     c.sheetsArchiveTemplate = "/x/Done/";
                 }},
        LoadCase{"quotes_stay_in_the_value", "[ftp]\npassword=\"p w\"\n",
                 [](Config& c) { c.password = "\"p w\""; }}),
    [](const ::testing::TestParamInfo<LoadCase>& param) { return std::string(param.param.name); });

TEST(LoadConfig, MissingFileOrFolderGivesDefaults) {
    TempFolder dir;
    // A missing path and a folder at that path both count as no file, giving defaults rather than
    // an error.
    EXPECT_EQ(loadConfig(dir.path() / "prematch.ini"), Config());
    fenwarp_test::fs::create_directory(dir.path() / "prematch.ini");
    EXPECT_EQ(loadConfig(dir.path() / "prematch.ini"), Config());
}

#ifndef _WIN32
TEST(LoadConfig, UnreadableFileRaises) {
    TempFolder dir;
    const auto path = dir.path() / "prematch.ini";
    writeFile(path, "[ftp]\nhost=h\n");
    // The folder stays readable while the file loses all rights, so the failure comes from opening
    // the file and not from reaching it.
    chmod(dir.path().c_str(), 0755);
    chmod(path.c_str(), 0);
    // The lambda returns true only when loadConfig throws a runtime_error with exactly this
    // message. Returning without a throw gives false.
    EXPECT_TRUE(fenwarp_test::asUserWithoutRights([&] {
        try {
            loadConfig(path);
        } catch (const std::runtime_error& error) {
            return std::string(error.what()) == "Failed to open config file: " + path.string();
        }
        return false;
    }));
}
#endif

TEST(ParseBool, KnownWordsAndFallback) {
    // Words are trimmed and compared in any case.
    for (const char* word : {"1", "true", "yes", "y", "on", " TRUE ", "Yes", "\tON\r"}) {
        EXPECT_TRUE(parseBool(word, false)) << word;
    }
    for (const char* word : {"0", "false", "no", "n", "off", "OFF", " No "}) {
        EXPECT_FALSE(parseBool(word, true)) << word;
    }
    // An unknown word, including an empty or partial one such as of, returns the fallback, which
    // the two checks with opposite fallbacks show.
    for (const char* word : {"", "  ", "2", "enabled", "yes please", "of", "-1"}) {
        EXPECT_TRUE(parseBool(word, true)) << word;
        EXPECT_FALSE(parseBool(word, false)) << word;
    }
}

TEST(Trim, CLocaleWhiteSpaceOnly) {
    // Only the six C-locale white-space bytes are cut from both ends; inner blanks stay.
    EXPECT_EQ(trim(" \t\v\f\r\nab c\r\n "), "ab c");
    EXPECT_EQ(trim(" \t\r\n"), "");
    EXPECT_EQ(trim(""), "");
    EXPECT_EQ(trim("x"), "x");
    // A no-break space (UTF-8 C2 A0) is no white space in the C locale.
    EXPECT_EQ(trim("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0");
}

TEST(ToLower, OnlyAsciiLettersChange) {
    EXPECT_EQ(toLower("FaCuP-09_Z"), "facup-09_z");
    // Bytes outside ASCII pass unchanged, so the two-byte letter keeps its form while the X after
    // it is lowered.
    EXPECT_EQ(toLower("\xC3\x84X"), "\xC3\x84x");
}

}  // namespace
}  // namespace fenwarp
