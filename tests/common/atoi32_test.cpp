/*
 * Checks Atoi32 against a table of texts and the integer each must give. Leading whitespace and
 * one sign are taken, and conversion stops at the first character that is not a digit. A text with
 * no digits gives 0, and values past the int range clamp to its ends.
 */
#include <gtest/gtest.h>

#include "commonutils.h"

namespace {

struct AtoiCase {
    const char* text;
    int expected;
};

class Atoi32Test : public ::testing::TestWithParam<AtoiCase> {};

TEST_P(Atoi32Test, ConvertsAsTheWindowsRuntime) {
    // The streamed text names the failing row, since a parameterized test otherwise reports only
    // its index.
    EXPECT_EQ(Atoi32(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Table, Atoi32Test,
    ::testing::Values(AtoiCase{"0", 0}, AtoiCase{"42", 42}, AtoiCase{"-17", -17}, AtoiCase{"+5", 5},
                      AtoiCase{"  \t\n\v\f\r12", 12}, AtoiCase{"12abc", 12}, AtoiCase{"3.9", 3},
                      AtoiCase{"", 0}, AtoiCase{"many", 0}, AtoiCase{"-", 0}, AtoiCase{"+-3", 0},
                      AtoiCase{"- 3", 0}, AtoiCase{"0x1A", 0}, AtoiCase{"007", 7},
                      AtoiCase{"2147483647", 2147483647}, AtoiCase{"2147483648", 2147483647},
                      AtoiCase{"99999999999999999999999", 2147483647},
                      AtoiCase{"-2147483648", -2147483647 - 1},
                      AtoiCase{"-2147483649", -2147483647 - 1},
                      AtoiCase{"-99999999999999999999999", -2147483647 - 1},
                      AtoiCase{"00000000000000000000000000000000000001", 1}));

}  // namespace
