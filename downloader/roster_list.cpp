/*
 * Reads the club list named by rosters_file and turns each line into a remote roster path. Blank
 * lines and lines starting with ; or # are skipped, the rest are trimmed and lower-cased, and
 * duplicates are dropped keeping first order; a bad line or an empty list raises.
 */
#include "roster_list.h"

#include <set>
#include <stdexcept>
#include <utility>

#include "paths.h"
#include "text_lines.h"

namespace fenwarp {

namespace {

// The remote path of one club-list line (already trimmed and lower-cased).
std::string remoteRosterPath(const std::string& line) {
    // The caller skips empty lines, so line[0] exists; a leading slash marks a full remote path,
    // kept as is.
    if (line[0] == '/') {
        return line;
    }
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos || slash == line.size() - 1) {
        throw std::runtime_error("Invalid rosters.txt line: " + line + " (expected league/code)");
    }
    const std::string league = trim(line.substr(0, slash));
    const std::string code = trim(line.substr(slash + 1));
    // For example "Premier / ABC" lowers and splits into league premier and code abc, giving
    // /public_html/text_files/premier/roster/abc.txt.
    if (code.size() != 3) {
        throw std::runtime_error("Invalid club code in rosters.txt line: " + line);
    }
    return "/public_html/text_files/" + league + "/roster/" + code + ".txt";
}

}  // namespace

std::vector<std::string> loadRosterSources(const std::filesystem::path& exeDir,
                                           const Config& config) {
    const std::filesystem::path path = resolvePathSetting(exeDir, config.rostersFile);
    if (!fileExists(path)) {
        throw std::runtime_error("Missing rosters file: " + pathToUtf8(path));
    }
    TextLines lines(path, "rosters file");

    std::vector<std::string> sources;
    std::set<std::string> seen;
    std::string raw;
    while (lines.next(raw)) {
        std::string line = trim(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#') {
            continue;
        }
        std::string entry = remoteRosterPath(toLower(line));
        if (seen.insert(entry).second) {
            sources.push_back(std::move(entry));
        }
    }
    if (sources.empty()) {
        throw std::runtime_error("No roster entries found in rosters.txt");
    }
    return sources;
}

}  // namespace fenwarp
