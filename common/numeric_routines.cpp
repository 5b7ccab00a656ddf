// Rounding and random draws for match work.
#include <cmath>
#include <cstdint>

#include "commonutils.h"
#include "draw_source.h"
#include "platform.h"

namespace {
constexpr int kDrawMax = 32767;

DrawSource drawSource = RuntimeRand;

int Draw() {
    return drawSource();
}
}  // namespace

DrawSource SetDrawSource(DrawSource source) {
    const DrawSource previous = drawSource;
    drawSource = source != nullptr ? source : RuntimeRand;
    return previous;
}

double cut_float(double x) {
    const double product = x * 100.0;
    // Within the 32-bit range the cut goes through an int, as always;
    // beyond it a plain truncation keeps the result defined.
    if (product > -2147483649.0 && product < 2147483648.0) {
        return static_cast<int32_t>(product) / 100.0;
    }
    return std::trunc(product) / 100.0;
}

int random(int n) {
    if (n < 1) {
        return 0;
    }
    const int bucket = kDrawMax / n;
    if (bucket == 0) {
        return Draw() % n;
    }
    const int highest = bucket * n;
    int draw = Draw();
    while (draw > highest) {
        draw = Draw();
    }
    return draw % n;
}

int randomp(int p) {
    return random(10000) < p ? 1 : 0;
}

int old_random(int n) {
    if (n < 1) {
        return 0;
    }
    return Draw() % n;
}

int old_randomp(int p) {
    return old_random(10000) < p ? 1 : 0;
}

int SetSubMins(int a, int b) {
    if (a == 1) {
        if (b >= 200) return 65;
        if (b >= 150) return 60;
        if (b >= 100) return 55;
        if (b >= 50) return 50;
        return 45;
    }
    if (b >= 2) return 65;
    if (b == 1) return 55;
    return 45;
}
