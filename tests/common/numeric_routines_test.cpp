#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "commonutils.h"
#include "platform.h"

namespace {

TEST(CutFloatTest, CutsTowardZero) {
    EXPECT_DOUBLE_EQ(cut_float(2.349), 2.34);
    EXPECT_DOUBLE_EQ(cut_float(-2.349), -2.34);
    EXPECT_DOUBLE_EQ(cut_float(0.29), 0.28);  // 0.29 * 100.0 lies just below 29
    EXPECT_DOUBLE_EQ(cut_float(5.0), 5.0);
    EXPECT_DOUBLE_EQ(cut_float(0.009), 0.0);
    EXPECT_DOUBLE_EQ(cut_float(21474836.47), 21474836.47);
}

TEST(CutFloatTest, BeyondTheIntegerRangeStaysDefined) {
    EXPECT_DOUBLE_EQ(cut_float(1e12 + 0.129), 1e12 + 0.12);
    EXPECT_DOUBLE_EQ(cut_float(-1e12), -1e12);
}

TEST(RuntimeRandTest, DrawsStayIn15Bits) {
    std::srand(7);
    for (int i = 0; i < 10000; ++i) {
        const int draw = RuntimeRand();
        ASSERT_GE(draw, 0);
        ASSERT_LE(draw, 32767);
    }
}

// The draws random(n) sees, recorded from the same seed.
std::vector<int> Draws(unsigned seed, int count) {
    std::srand(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(RuntimeRand());
    }
    return draws;
}

TEST(RandomTest, RejectsDrawsAboveTheLastFullBucket) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const std::vector<int> draws = Draws(seed, 200);
        std::srand(seed);
        const int result = random(10000);
        // The first draw of at most 30000 decides.
        size_t i = 0;
        while (draws[i] > 30000) {
            ++i;
        }
        EXPECT_EQ(result, draws[i] % 10000) << "seed " << seed;
    }
}

TEST(RandomTest, LargeRangesTakeOneDraw) {
    const std::vector<int> draws = Draws(3, 2);
    std::srand(3);
    EXPECT_EQ(random(32768), draws[0]);
    EXPECT_EQ(random(40000), draws[1] % 40000);
}

TEST(RandomTest, StaysInRange) {
    std::srand(11);
    for (int n : {1, 2, 3, 7, 100, 10000, 32767}) {
        for (int i = 0; i < 2000; ++i) {
            const int value = random(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
        }
    }
    EXPECT_EQ(random(1), 0);
}

TEST(RandomTest, NoRangeGivesZero) {
    EXPECT_EQ(random(0), 0);
    EXPECT_EQ(random(-5), 0);
    EXPECT_EQ(old_random(0), 0);
    EXPECT_EQ(old_random(-5), 0);
}

TEST(OldRandomTest, TakesTheDrawModuloN) {
    const std::vector<int> draws = Draws(5, 3);
    std::srand(5);
    EXPECT_EQ(old_random(10000), draws[0] % 10000);
    EXPECT_EQ(old_random(7), draws[1] % 7);
    EXPECT_EQ(old_random(1), 0);
}

TEST(RandompTest, CertainAndImpossibleChances) {
    std::srand(13);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(randomp(0), 0);
        ASSERT_EQ(randomp(10000), 1);
        ASSERT_EQ(old_randomp(0), 0);
        ASSERT_EQ(old_randomp(10000), 1);
    }
}

TEST(RandompTest, ComparesTheDrawWithP) {
    const std::vector<int> draws = Draws(17, 1);
    std::srand(17);
    const int below = old_random(10000);
    std::srand(17);
    EXPECT_EQ(old_randomp(below + 1), 1);
    std::srand(17);
    EXPECT_EQ(old_randomp(below), 0);
    EXPECT_EQ(below, draws[0] % 10000);
}

struct SubMinsCase {
    int a, b, expected;
};

class SetSubMinsTest : public ::testing::TestWithParam<SubMinsCase> {};

TEST_P(SetSubMinsTest, Table) {
    EXPECT_EQ(SetSubMins(GetParam().a, GetParam().b), GetParam().expected)
        << GetParam().a << ", " << GetParam().b;
}

INSTANTIATE_TEST_SUITE_P(Table, SetSubMinsTest, ::testing::Values(
    SubMinsCase{1, 200, 65}, SubMinsCase{1, 5000, 65}, SubMinsCase{1, 199, 60},
    SubMinsCase{1, 150, 60}, SubMinsCase{1, 149, 55}, SubMinsCase{1, 100, 55},
    SubMinsCase{1, 99, 50}, SubMinsCase{1, 50, 50}, SubMinsCase{1, 49, 45},
    SubMinsCase{1, -10, 45}, SubMinsCase{2, 1, 55}, SubMinsCase{0, 5, 65},
    SubMinsCase{0, 2, 65}, SubMinsCase{3, 0, 45}, SubMinsCase{-1, -1, 45}));

}  // namespace
