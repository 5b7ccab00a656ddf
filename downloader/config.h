// The downloader's settings: the record read from prematch.ini and the small
// text routines shared by every reader of the downloader.
#pragma once

#include <filesystem>
#include <string>

namespace fenwarp {

struct Config {
    std::string host;
    std::string username;
    std::string password;
    bool downloadRosters = true;
    bool downloadSheets = true;
    bool archiveSheets = true;
    std::string winscpCom;
    std::string targetDir;
    std::string rostersFile = "rosters.txt";
    std::string sheetsTemplate = "/public_html/submitter/{competition_upper}/*.txt";
    std::string sheetsArchiveTemplate = "/public_html/submitter/{competition_upper}/arch/";
};

// Drops leading and trailing C-locale white space.
std::string trim(const std::string& text);

// Lower-cases A to Z only; other bytes stay.
std::string toLower(const std::string& text);

// Reads a switch word; any word it does not know gives `fallback`.
bool parseBool(const std::string& text, bool fallback);

// Reads prematch.ini. A missing file gives the defaults; one that exists but
// cannot be opened raises "Failed to open config file: " and its path.
Config loadConfig(const std::filesystem::path& path);

}  // namespace fenwarp
