// Which downloads a later mv of the script may move: only those are asked
// for the server's time of the file.
#include <gtest/gtest.h>

#include "planned_moves.h"

namespace {

struct CoverCase {
    const char* moveSource;  // the mv's first argument
    const char* fetched;     // the path a get stored a file under
    bool covered;
};

class CoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoverTest, CoversExactlyThePathsTheMoveChecks) {
    EXPECT_EQ(moveCovers(splitRemotePath(GetParam().moveSource), GetParam().fetched),
              GetParam().covered)
        << GetParam().moveSource << " vs " << GetParam().fetched;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CoverTest,
    ::testing::Values(CoverCase{"/pub/FACUP/*.txt", "/pub/FACUP/ars_sht.txt", true},
                      // Masks match letters in either case, as the move's listing does.
                      CoverCase{"/pub/FACUP/*.txt", "/pub/FACUP/ARS_SHT.TXT", true},
                      CoverCase{"/pub/FACUP/*.txt", "/pub/FACUP/ars_sht.bak", false},
                      CoverCase{"/pub/FACUP/*.txt", "/pub/FACUP/arch/ars_sht.txt", false},
                      CoverCase{"/pub/FACUP/*.txt", "/pub/CL/ars_sht.txt", false},
                      CoverCase{"/pub/FACUP/*.txt", "/pub/roster/ars.txt", false},
                      CoverCase{"/pub/FACUP/a_sht.txt", "/pub/FACUP/a_sht.txt", true},
                      // A name is compared exactly: the server's names are.
                      CoverCase{"/pub/FACUP/a_sht.txt", "/pub/FACUP/A_SHT.txt", false},
                      CoverCase{"/pub/FACUP/a_sht.txt", "/pub/FACUP/b_sht.txt", false},
                      CoverCase{"/*.txt", "/a.txt", true}, CoverCase{"*.txt", "a.txt", true},
                      CoverCase{"*.txt", "/a.txt", false}, CoverCase{"a.txt", "a.txt", true},
                      // The move joins its folder and a name as the get does...
                      CoverCase{"/pub//*.txt", "/pub/a.txt", true},
                      // ...and compares paths spelt otherwise as other paths.
                      CoverCase{"/pub/./*.txt", "/pub/a.txt", false},
                      CoverCase{"/pub/*", "/pub/", true}, CoverCase{"/pub/", "/pub/", true}));

std::vector<ScriptLine> script(const std::vector<std::string>& texts) {
    std::vector<ScriptLine> lines;
    for (const std::string& text : texts)
        lines.push_back({static_cast<int>(lines.size()) + 1, text});
    return lines;
}

TEST(PlanMovesTest, TakesTheMvLinesThatCanRun) {
    const std::vector<PlannedMove> moves =
        planMoves(script({"option batch abort", "get \"/s/*.txt\"", "", "# mv \"/x\" \"/y/\"",
                          "mv \"/s/*.txt\" \"/s/arch/\"", "mv \"/s/a.txt\"", "get \"/r/a.txt\"",
                          "mv \"/r/a.txt\" \"/old/\"", "exit", "mv \"/t/b.txt\" \"/old/\""}));
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].place, 4u);
    EXPECT_EQ(moves[0].source.dir, "/s");
    EXPECT_EQ(moves[0].source.name, "*.txt");
    EXPECT_EQ(moves[1].place, 7u);
    EXPECT_EQ(moves[1].source.name, "a.txt");
}

TEST(PlanMovesTest, StopsAtALineThatCannotBeRead) {
    // The script ends there with an error: no later mv runs.
    EXPECT_TRUE(planMoves(script({"get \"/s/a.txt\"", "lcd \"unclosed", "mv \"/s/a.txt\" \"/o/\""}))
                    .empty());
}

TEST(MovedAfterTest, OnlyAMoveLaterInTheScriptCounts) {
    const std::vector<PlannedMove> moves =
        planMoves(script({"get \"/s/a.txt\"", "mv \"/s/*.txt\" \"/s/arch/\"", "get \"/s/b.txt\""}));
    EXPECT_TRUE(movedAfter(moves, 0, "/s/a.txt"));
    EXPECT_FALSE(movedAfter(moves, 1, "/s/a.txt"));
    EXPECT_FALSE(movedAfter(moves, 2, "/s/b.txt"));
    EXPECT_FALSE(movedAfter(moves, 0, "/r/a.txt"));
}

}  // namespace
