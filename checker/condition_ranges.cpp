/*
 * Keeps each MIN, SCORE or SHOTS condition as a closed lower..upper pair and narrows it in place
 * one sign at a time. An empty result marks an impossible condition.
 */
#include "condition_ranges.h"

#include <cstring>

void InitRange(int& lower, int& upper, int from, int to) {
    lower = from;
    upper = to;
}

int ApplyRangeConstraint(int& lower, int& upper, const char* sign, int value) {
    if (sign == nullptr) return 0;
    if (std::strcmp(sign, "=") == 0) {
        // "=" replaces the range rather than intersecting it.
        lower = value;
        upper = value;
    } else if (std::strcmp(sign, ">=") == 0 || std::strcmp(sign, "=>") == 0) {
        // Bounds only move inward: ">= 10" on 20..120 leaves 20..120.
        if (value > lower) lower = value;
    } else if (std::strcmp(sign, "<=") == 0 || std::strcmp(sign, "=<") == 0) {
        if (value < upper) upper = value;
    } else {
        return 0;
    }
    return lower <= upper ? 1 : 0;
}

int RangesOverlap(int lower1, int upper1, int lower2, int upper2) {
    // Both ends are closed, so 0..60 and 60..90 share 60 and overlap.
    return upper1 >= lower2 && upper2 >= lower1 ? 1 : 0;
}
