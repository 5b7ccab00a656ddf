// marlisk: checks one team sheet, or every sheet of the current folder.
#include <cstdio>

#include "batch_mode.h"
#include "commonutils.h"
#include "sheet_check.h"

int main(int argc, char* argv[]) {
    Prompt_To_Finish = 1;
    if (argc == 1) {
        return RunBatchMode();
    }
    if (argc == 2) {
        return RunSingleSheetChecker(argv[1]);
    }
    std::puts("Error: wrong number of arguments");
    return 1;
}
