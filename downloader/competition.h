// The cup competitions fenwarp serves and the remote path templates that
// name a competition's folders on the server.
#pragma once

#include <set>
#include <string>

namespace fenwarp {

struct CompetitionInfo {
    std::string display;
    std::string lower;
    std::string upper;
};

// The seven lower-case competition keys.
std::set<std::string> competitionKeys();

// The record of one member of competitionKeys().
CompetitionInfo competitionInfo(const std::string& key);

// Every occurrence of `sought` (never empty) replaced, left to right; the
// inserted text is never searched again.
std::string replaceAll(const std::string& text, const std::string& sought,
                       const std::string& replacement);

// Fills {competition_lower}, {competition_upper} and {competition_display}.
std::string applyCompetitionTemplate(const std::string& templ, const CompetitionInfo& competition);

}  // namespace fenwarp
