#include "batch_mode.h"

#include <cstdio>

int RunBatchMode() {
    std::puts("Error: batch mode is not available yet; give one team sheet");
    return 1;
}
