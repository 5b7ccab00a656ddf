// Batch mode: every team sheet of the current folder, summary in 1errors.txt.
#pragma once

int RunBatchMode();
