// Client scripts: escaping, exact bytes and file-name stems.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "job.h"
#include "paths.h"

namespace fenwarp {
namespace {

namespace fs = std::filesystem;

// Only double quotes change, each into two, so "a\"b\"\"c" with three quotes comes out three bytes
// longer; blanks, percent, backslash, apostrophe, at, colon, slash, tab and non-ASCII UTF-8 bytes
// all pass through as they are.
TEST(EscapeForWinSCPScript, DoublesQuotesOnly) {
    EXPECT_EQ(escapeForWinSCPScript(""), "");
    EXPECT_EQ(escapeForWinSCPScript("\""), "\"\"");
    EXPECT_EQ(escapeForWinSCPScript("a\"b\"\"c"), "a\"\"b\"\"\"\"c");
    EXPECT_EQ(escapeForWinSCPScript("p w%d\\x'@:/\t\xC3\xBC"), "p w%d\\x'@:/\t\xC3\xBC");
}

// The username holds '@' and the password a quote, a blank, a percent sign and a backslash, so the
// expected scripts show which fields get escaped.
Config ftpSettings() {
    Config config;
    config.host = "ftp.example.org";
    config.username = "club@league";
    config.password = "pa\"ss w%rd\\x";
    return config;
}

// Every line ends in CR LF; the password and each source path sit in quotes with their quotes
// doubled, the '@' in the username stays as is, and no mv line appears because archive is left
// unset.
TEST(ScriptText, RostersJobGetsEverySourceAndNoMove) {
    Job job;
    job.name = "rosters";
    job.sources = {"/a/roster/ars.txt", "/b/roster/x\"y.txt"};
    job.localDir = fs::path("downloads");
    EXPECT_EQ(scriptText(job, ftpSettings()),
              "option batch abort\r\n"
              "option confirm off\r\n"
              "option failonnomatch off\r\n"
              "open ftp://club@league@ftp.example.org/ -password=\"pa\"\"ss w%rd\\x\"\r\n"
              "lcd \"downloads\"\r\n"
              "get \"/a/roster/ars.txt\"\r\n"
              "get \"/b/roster/x\"\"y.txt\"\r\n"
              "exit\r\n");
}

// The quote in the username is doubled, the host with its port and path goes in unchanged followed
// by '/', and the mv line, from the same source pattern to archiveDir, comes after the get only
// while archive is true.
TEST(ScriptText, SheetsJobMovesOnlyWhenArchiving) {
    Config config = ftpSettings();
    config.username = "u\"1";
    config.host = "h:21/x";
    Job job;
    job.name = "sheets";
    job.sources = {"/public_html/submitter/FACUP/*.txt"};
    job.localDir = fs::u8path("Games \"\xC3\xBC\"");
    job.archive = true;
    job.archiveDir = "/public_html/submitter/FACUP/arch/";
    const std::string head =
        "option batch abort\r\n"
        "option confirm off\r\n"
        "option failonnomatch off\r\n"
        "open ftp://u\"\"1@h:21/x/ -password=\"pa\"\"ss w%rd\\x\"\r\n"
        "lcd \"Games \"\"\xC3\xBC\"\"\"\r\n"
        "get \"/public_html/submitter/FACUP/*.txt\"\r\n";
    EXPECT_EQ(
        scriptText(job, config),
        head +
            "mv \"/public_html/submitter/FACUP/*.txt\" \"/public_html/submitter/FACUP/arch/\"\r\n"
            "exit\r\n");
    job.archive = false;
    EXPECT_EQ(scriptText(job, config), head + "exit\r\n");
}

// The lcd line carries pathToUtf8 of the folder, and the non-ASCII name must appear as its UTF-8
// bytes right before the closing quote.
TEST(ScriptText, LocalFolderIsWrittenAsUtf8) {
    Job job;
    job.name = "sheets";
    job.localDir = fs::u8path("/tmp/M\xC3\xBCnchen");
    const std::string script = scriptText(job, ftpSettings());
    EXPECT_NE(script.find("lcd \"" + pathToUtf8(job.localDir) + "\"\r\n"), std::string::npos);
    EXPECT_NE(script.find("M\xC3\xBCnchen\"\r\n"), std::string::npos);
}

// std::tm counts years from 1900 and months from 0, so tm_mon 2 prints as 03; the second case
// shows that every field is zero-padded, as in 000000.
TEST(JobStem, LocalTimeThenJobName) {
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 2;
    time.tm_mday = 13;
    time.tm_hour = 14;
    time.tm_min = 25;
    time.tm_sec = 1;
    EXPECT_EQ(jobStem(time, "sheets"), "20260313_142501_sheets");
    time.tm_mon = 11;
    time.tm_mday = 1;
    time.tm_hour = 0;
    time.tm_min = 0;
    time.tm_sec = 0;
    EXPECT_EQ(jobStem(time, "rosters"), "20261201_000000_rosters");
}

}  // namespace
}  // namespace fenwarp
