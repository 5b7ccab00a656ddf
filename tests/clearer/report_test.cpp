// The report line after each folder: 0 is the cleared line, any other value
// the warning that shows it, minus sign included.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

#include "run_delete.h"

namespace {

struct ReportCase {
    const char* folder;
    int value;
    const char* expected;
};

class ReportLine : public testing::TestWithParam<ReportCase> {};

TEST_P(ReportLine, MatchesTheValue) {
    const ReportCase& c = GetParam();
    std::ostringstream out;
    report_delete(out, c.folder, c.value);
    EXPECT_EQ(out.str(), c.expected);
}

const ReportCase kReportCases[] = {
    {"Games", 0, "[OK] Cleared: Games\n"},
    {"Rosters", 1, "[WARN] Command returned non-zero for: Rosters (code 1)\n"},
    {"Old", -1, "[WARN] Command returned non-zero for: Old (code -1)\n"},
    {"Games", 9009, "[WARN] Command returned non-zero for: Games (code 9009)\n"},
    {"Games", INT_MAX, "[WARN] Command returned non-zero for: Games (code 2147483647)\n"},
    {"Games", INT_MIN, "[WARN] Command returned non-zero for: Games (code -2147483648)\n"},
};

INSTANTIATE_TEST_SUITE_P(Values, ReportLine, testing::ValuesIn(kReportCases));

}  // namespace
