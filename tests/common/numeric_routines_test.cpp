/*
 * Tests the numeric helpers. cut_float must truncate to two decimals, and RuntimeRand must give a
 * fixed sequence per seed and per thread. The ranged draws built on a draw source are also
 * covered, along with SetSubMins. The draw tests install ScriptedDraws' Next through
 * SetDrawSource, so each table row fixes a routine's result and how many draws it takes. The
 * remaining tests run against the real generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "commonutils.h"
#include "draw_source.h"
#include "platform.h"

namespace {

TEST(CutFloatTest, CutsTowardZero) {
    EXPECT_DOUBLE_EQ(cut_float(2.349), 2.34);
    EXPECT_DOUBLE_EQ(cut_float(-2.349), -2.34);
    EXPECT_DOUBLE_EQ(cut_float(0.29), 0.28);  // 0.29 * 100.0 lies just below 29
    EXPECT_DOUBLE_EQ(cut_float(5.0), 5.0);
    EXPECT_DOUBLE_EQ(cut_float(0.009), 0.0);
    // Times 100 this is 2147483647, the largest int, so the cut must still hold at the very edge
    // of the int range.
    EXPECT_DOUBLE_EQ(cut_float(21474836.47), 21474836.47);
}

TEST(CutFloatTest, BeyondTheIntegerRangeStaysDefined) {
    // Here the hundredfold value, 1e14, lies far beyond int, and the cut must neither wrap nor
    // lose the decimals.
    EXPECT_DOUBLE_EQ(cut_float(1e12 + 0.129), 1e12 + 0.12);
    EXPECT_DOUBLE_EQ(cut_float(-1e12), -1e12);
}

// The generator every draw comes from, in 0..32767 on both platforms; one
// seed gives the Windows runtime's sequence everywhere.
TEST(RuntimeRandTest, SeedOneGivesTheWindowsSequence) {
    RuntimeSeed(1);
    const std::vector<int> expected = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(RuntimeRand(), expected[i]) << "draw " << i;
    }
}

// Seeding is per thread: a new thread that never seeds starts from seed 1, whatever the main
// thread seeded before.
TEST(RuntimeRandTest, AnUnseededThreadDrawsAsSeedOne) {
    int first = -1;
    std::thread([&first] { first = RuntimeRand(); }).join();
    EXPECT_EQ(first, 41);
}

TEST(RuntimeRandTest, ReseedingRepeatsTheDrawsAndStaysIn15Bits) {
    RuntimeSeed(7);
    std::vector<int> draws;
    int highest = 0;
    // 100000 draws are enough to hit the top value 32767, showing the whole 15-bit range is
    // reached. ASSERT stops at the first negative draw.
    for (int i = 0; i < 100000; ++i) {
        draws.push_back(RuntimeRand());
        ASSERT_GE(draws.back(), 0);
        highest = std::max(highest, draws.back());
    }
    EXPECT_EQ(highest, 32767);
    // Reseeding with the same value must restart the very same sequence.
    RuntimeSeed(7);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(RuntimeRand(), draws[static_cast<size_t>(i)]);
    }
}

// A draw source that hands out a fixed list and counts what was taken.
class ScriptedDraws : public ::testing::Test {
protected:
    // The source that was active is saved so TearDown restores it, letting later tests draw from
    // the runtime generator again.
    void SetUp() override { previous_ = SetDrawSource(&Next); }
    void TearDown() override { SetDrawSource(previous_); }

    // Static, because Next is installed as a plain function pointer with no object. Script resets
    // the count so each row starts at the first scripted draw.
    static void Script(std::vector<int> draws) {
        script_ = std::move(draws);
        taken_ = 0;
    }
    static size_t Taken() { return taken_; }

private:
    static int Next() {
        // Asking past the script fails the test but still returns 0, so the routine under test can
        // finish and report.
        if (taken_ >= script_.size()) {
            ADD_FAILURE() << "more draws taken than scripted";
            return 0;
        }
        return script_[taken_++];
    }

    static inline std::vector<int> script_;
    static inline size_t taken_ = 0;
    DrawSource previous_ = nullptr;
};

struct DrawCase {
    const char* routine;
    int argument;
    std::vector<int> draws;
    int expected;
    size_t taken;
};

// Any name other than the first three calls old_randomp.
int Call(const std::string& routine, int argument) {
    if (routine == "random") return random(argument);
    if (routine == "randomp") return randomp(argument);
    if (routine == "old_random") return old_random(argument);
    return old_randomp(argument);
}

class DrawTableTest : public ScriptedDraws, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawTableTest, Table) {
    const DrawCase& c = GetParam();
    Script(c.draws);
    EXPECT_EQ(Call(c.routine, c.argument), c.expected) << c.routine << "(" << c.argument << ")";
    EXPECT_EQ(Taken(), c.taken) << c.routine << "(" << c.argument << ")";
}

// A draw is kept when it is at most (32767 / n) * n and then taken modulo n. For 10000 that bound
// is 30000, and for 3 it is 32766, so 32767 is redrawn. randomp(p) makes one ranged draw of 10000
// and gives 1 when it is below p, which is why randomp(0) still takes a draw. old_randomp(2768)
// gives 1 with 32767 because 32767 % 10000 = 2767. A range of 0 or less takes no draw and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, DrawTableTest,
    ::testing::Values(
        // random(10000): three full buckets, so 30000 is the last draw kept.
        DrawCase{"random", 10000, {30000}, 0, 1},
        DrawCase{"random", 10000, {30001, 12345}, 2345, 2},
        DrawCase{"random", 10000, {32767, 30001, 29999}, 9999, 3},
        DrawCase{"random", 3, {32767, 5}, 2, 2}, DrawCase{"random", 3, {32766}, 0, 1},
        DrawCase{"random", 1, {32767}, 0, 1},
        // A range beyond the generator's takes one draw as it is.
        DrawCase{"random", 32768, {32767}, 32767, 1}, DrawCase{"random", 40000, {32767}, 32767, 1},
        DrawCase{"random", 0, {}, 0, 0}, DrawCase{"random", -5, {}, 0, 0},
        DrawCase{"randomp", 0, {0}, 0, 1}, DrawCase{"randomp", 1, {0}, 1, 1},
        DrawCase{"randomp", 1, {1}, 0, 1}, DrawCase{"randomp", 10000, {29999}, 1, 1},
        DrawCase{"randomp", 1, {30001, 20000}, 1, 2},
        // The old routines take the first draw modulo n, without rejection.
        DrawCase{"old_random", 10000, {30001}, 1, 1},
        DrawCase{"old_random", 7, {32767}, 32767 % 7, 1}, DrawCase{"old_random", 0, {}, 0, 0},
        DrawCase{"old_randomp", 0, {0}, 0, 1}, DrawCase{"old_randomp", 10000, {32767}, 1, 1},
        DrawCase{"old_randomp", 2768, {32767}, 1, 1},
        DrawCase{"old_randomp", 2767, {32767}, 0, 1}));

// With the real generator each value must land in 0..n-1, covering rejection and modulo beyond the
// scripted rows.
TEST(RandomTest, StaysInRangeWithTheRuntimeGenerator) {
    RuntimeSeed(11);
    for (int n : {1, 2, 3, 7, 100, 10000, 32767}) {
        for (int i = 0; i < 2000; ++i) {
            const int value = random(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
        }
    }
}

// A chance of 0 must never hit and 10000 must always hit, because any ranged draw of 10000 is
// below 10000.
TEST(RandompTest, CertainAndImpossibleChances) {
    RuntimeSeed(13);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(randomp(0), 0);
        ASSERT_EQ(randomp(10000), 1);
        ASSERT_EQ(old_randomp(0), 0);
        ASSERT_EQ(old_randomp(10000), 1);
    }
}

struct SubMinsCase {
    int a, b, expected;
};

class SetSubMinsTest : public ::testing::TestWithParam<SubMinsCase> {};

TEST_P(SetSubMinsTest, Table) {
    EXPECT_EQ(SetSubMins(GetParam().a, GetParam().b), GetParam().expected)
        << GetParam().a << ", " << GetParam().b;
}

// With a = 1, b at or above 200, 150, 100 and 50 gives 65, 60, 55 and 50, and anything lower gives
// 45. The rows with other a give 55 for 2, 65 for 0 and 45 for 3 and -1.
INSTANTIATE_TEST_SUITE_P(
    Table, SetSubMinsTest,
    ::testing::Values(SubMinsCase{1, 200, 65}, SubMinsCase{1, 5000, 65}, SubMinsCase{1, 199, 60},
                      SubMinsCase{1, 150, 60}, SubMinsCase{1, 149, 55}, SubMinsCase{1, 100, 55},
                      SubMinsCase{1, 99, 50}, SubMinsCase{1, 50, 50}, SubMinsCase{1, 49, 45},
                      SubMinsCase{1, -10, 45}, SubMinsCase{2, 1, 55}, SubMinsCase{0, 5, 65},
                      SubMinsCase{0, 2, 65}, SubMinsCase{3, 0, 45}, SubMinsCase{-1, -1, 45}));

}  // namespace
