/*
 * Reads an INI-style settings file into a Config that starts from Config's own defaults; a missing
 * file leaves them all, and each recognized key overrides one field. Lines are trimmed, blank
 * lines and lines starting with ";" or "#" are skipped, bracketed lines switch the section, and
 * other lines split at their first "=". Section and key names are compared lower-cased, while
 * values keep their case and lose only their outer white space.
 */
#include "config.h"

#include <cctype>

#include "paths.h"
#include "text_lines.h"

namespace fenwarp {

namespace {

// Casting to unsigned char keeps bytes above 127, such as those of UTF-8 text, from reaching
// isspace as negative values.
bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Stores one key of one section; pairs of unknown sections or keys, and
// keys before any header (empty section), are ignored.
void applySetting(Config& config, const std::string& section, const std::string& key,
                  const std::string& value) {
    if (section == "ftp") {
        if (key == "host") {
            config.host = value;
        } else if (key == "username") {
            config.username = value;
        } else if (key == "password") {
            config.password = value;
        }
    } else if (section == "options") {
        if (key == "download_rosters") {
            // A word parseBool does not know keeps the value already held, so "download_rosters =
            // maybe" leaves the default.
            config.downloadRosters = parseBool(value, config.downloadRosters);
        } else if (key == "download_sheets") {
            config.downloadSheets = parseBool(value, config.downloadSheets);
        } else if (key == "archive_sheets") {
            config.archiveSheets = parseBool(value, config.archiveSheets);
        }
    } else if (section == "paths") {
        if (key == "winscp_com") {
            config.winscpCom = value;
        } else if (key == "target_dir") {
            config.targetDir = value;
        } else if (key == "rosters_file") {
            config.rostersFile = value;
        }
    } else if (section == "remote") {
        if (key == "sheets_template") {
            config.sheetsTemplate = value;
        } else if (key == "sheets_archive_template") {
            config.sheetsArchiveTemplate = value;
        }
    }
}

}  // namespace

std::string trim(const std::string& text) {
    std::size_t begin = 0;
    while (begin < text.size() && isSpace(text[begin])) {
        ++begin;
    }
    // A text of white space only returns here, before the backward scan.
    if (begin == text.size()) {
        return std::string();
    }
    std::size_t end = text.size();
    while (end > begin && isSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::string toLower(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

bool parseBool(const std::string& text, bool fallback) {
    const std::string word = toLower(trim(text));
    // The word is trimmed and lower-cased first, so " Yes " and "ON" both count as true.
    if (word == "1" || word == "true" || word == "yes" || word == "y" || word == "on") {
        return true;
    }
    if (word == "0" || word == "false" || word == "no" || word == "n" || word == "off") {
        return false;
    }
    return fallback;
}

Config loadConfig(const std::filesystem::path& path) {
    Config config;
    if (!fileExists(path)) {
        return config;
    }
    TextLines lines(path, "config file");

    std::string section;
    std::string raw;
    while (lines.next(raw)) {
        const std::string line = trim(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#') {
            continue;
        }
        // Both tests together need at least two characters, so the substr below is in range; "[]"
        // gives an empty section, whose keys applySetting ignores.
        if (line.front() == '[' && line.back() == ']') {
            section = toLower(trim(line.substr(1, line.size() - 2)));
            continue;
        }
        // Only the first "=" splits the line, so a value may hold more: "password = a=b" gives the
        // key "password" and the value "a=b".
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        applySetting(config, section, toLower(trim(line.substr(0, equals))),
                     trim(line.substr(equals + 1)));
    }
    return config;
}

}  // namespace fenwarp
