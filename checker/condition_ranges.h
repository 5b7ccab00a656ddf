// Closed integer ranges of the MIN, SCORE and SHOTS conditions.
#pragma once

void InitRange(int& lower, int& upper, int from, int to);

// Narrows the range by one condition: "=" replaces it with value alone,
// ">="/"=>" raise the lower bound, "<="/"=<" lower the upper bound.
// 1 when the range is not empty afterwards; 0 when it is empty or the sign
// is absent or unknown (the range then stays as it was).
int ApplyRangeConstraint(int& lower, int& upper, const char* sign, int value);

// 1 when the two closed ranges share a value.
int RangesOverlap(int lower1, int upper1, int lower2, int upper2);
