/*
 * Holds the fixed list of cup keys and turns a known key into its three spellings, which
 * applyCompetitionTemplate puts into the placeholders of a remote path template. replaceAll does
 * the placeholder filling, one placeholder at a time.
 */
#include "competition.h"

#include <cctype>
#include <iterator>

namespace fenwarp {

namespace {

// In the order they are listed, tested and named to the user.
const char* const kKeys[] = {"facup", "eflcup", "cl", "hnq", "mzr", "gvk", "vase"};

std::string toUpperAscii(const std::string& text) {
    std::string result = text;
    for (char& c : result) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

}  // namespace

std::set<std::string> competitionKeys() {
    return std::set<std::string>(std::begin(kKeys), std::end(kKeys));
}

// The key must match exactly and in lower case; any other key gives an empty record. Display and
// upper are the same text, e.g. "facup" gives display "FACUP", lower "facup", upper "FACUP".
CompetitionInfo competitionInfo(const std::string& key) {
    for (const char* candidate : kKeys) {
        if (key == candidate) {
            const std::string upper = toUpperAscii(key);
            return CompetitionInfo{upper, key, upper};
        }
    }
    return CompetitionInfo{};
}

std::string replaceAll(const std::string& text, const std::string& sought,
                       const std::string& replacement) {
    std::string result = text;
    std::size_t position = 0;
    // The search resumes after the inserted text, so a replacement that contains the sought text
    // is not replaced again: "a" to "aa" in "xa" gives "xaa" and stops.
    while ((position = result.find(sought, position)) != std::string::npos) {
        result.replace(position, sought.size(), replacement);
        position += replacement.size();
    }
    return result;
}

// The placeholders are filled in this order: lower, then upper, then display.
std::string applyCompetitionTemplate(const std::string& templ, const CompetitionInfo& competition) {
    std::string result = replaceAll(templ, "{competition_lower}", competition.lower);
    result = replaceAll(result, "{competition_upper}", competition.upper);
    return replaceAll(result, "{competition_display}", competition.display);
}

}  // namespace fenwarp
