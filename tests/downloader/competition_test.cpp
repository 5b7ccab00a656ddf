// Competition keys and remote path templates.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "competition.h"
#include "config.h"

namespace fenwarp {
namespace {

// The set holds exactly these seven keys. Each record's lower form equals its key and its display
// form equals its upper form. Keys are lower case only, so FACUP is not one.
TEST(CompetitionKeys, SevenLowerCaseKeysWithTheirRecords) {
    const std::vector<std::string> keys = {"facup", "eflcup", "cl", "hnq", "mzr", "gvk", "vase"};
    EXPECT_EQ(competitionKeys(), std::set<std::string>(keys.begin(), keys.end()));
    for (const std::string& key : keys) {
        const CompetitionInfo info = competitionInfo(key);
        EXPECT_EQ(info.lower, key);
        EXPECT_EQ(info.display, info.upper);
    }
    EXPECT_EQ(competitionInfo("eflcup").upper, "EFLCUP");
    EXPECT_EQ(competitionKeys().count("FACUP"), 0u);
}

struct TemplateCase {
    const char* templ;
    const char* key;
    const char* expected;
};

TEST(ApplyCompetitionTemplate, FillsTheThreePlaceholders) {
    const Config defaults;
    // The first rows use the default Config templates, so they also fix what those defaults expand
    // to.
    const std::vector<TemplateCase> cases = {
        {defaults.sheetsTemplate.c_str(), "facup", "/public_html/submitter/FACUP/*.txt"},
        {defaults.sheetsTemplate.c_str(), "gvk", "/public_html/submitter/GVK/*.txt"},
        {defaults.sheetsArchiveTemplate.c_str(), "vase", "/public_html/submitter/VASE/arch/"},
        {"/{competition_upper}/{competition_upper}/", "cl", "/CL/CL/"},
        {"/{competition_lower}/{competition_display}/", "hnq", "/hnq/HNQ/"},
        {"/{Competition_Upper}/{competition_uper}/{competition}", "mzr",
         "/{Competition_Upper}/{competition_uper}/{competition}"},
        {"/fixed/path/*.txt", "facup", "/fixed/path/*.txt"},
        {"", "facup", ""},
        {"/{{competition_upper}}/", "eflcup", "/{EFLCUP}/"},
        // A placeholder's value never forms a new placeholder with its surroundings.
        {"{competition_{competition_lower}}", "cl", "{competition_cl}"},
    };
    // Placeholders must be spelt exactly, so a capitalised name, a misspelling and a bare
    // {competition} all stay. With doubled braces only the inner placeholder is filled. An
    // inserted value is never searched again, so cl inside {competition_...} stays
    // {competition_cl}.
    for (const TemplateCase& c : cases) {
        EXPECT_EQ(applyCompetitionTemplate(c.templ, competitionInfo(c.key)), c.expected)
            << c.templ << " / " << c.key;
    }
}

TEST(ReplaceAll, LeftToRightWithoutSearchingInsertedText) {
    // Scanning resumes after each inserted text, so replacing a with aa ends. In aaa only the
    // first aa pair is replaced, and an empty replacement deletes.
    EXPECT_EQ(replaceAll("aXa", "a", "aa"), "aaXaa");
    EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replaceAll("abc", "x", "y"), "abc");
    EXPECT_EQ(replaceAll("xyx", "x", ""), "y");
    EXPECT_EQ(replaceAll("", "x", "y"), "");
}

}  // namespace
}  // namespace fenwarp
