#include "output_capture.h"

#include <cstdio>

#include "platform.h"
#include "sheet_check.h"

namespace {

// The console's standard output, saved while a capture is in force; -1 when
// standard output is the process's own.
int consoleStdout = -1;

}  // namespace

void RestoreConsoleOutput() {
    if (consoleStdout == -1) {
        return;
    }
    // What the check printed so far stays in the capture file.
    std::fflush(stdout);
    Dup2(consoleStdout, FileNo(stdout));
}

std::string CaptureSingleSheetOutput(const std::string& sheetPath) {
    std::FILE* capture = OpenTemporaryFile();
    if (capture == nullptr) {
        return "Error: unable to create temporary capture file";
    }
    // Nothing printed earlier may land in the capture file.
    std::fflush(stdout);
    const int stdoutFd = FileNo(stdout);
    const int saved = Dup(stdoutFd);
    if (saved == -1) {
        std::fclose(capture);
        return "Error: unable to duplicate stdout";
    }
    if (Dup2(FileNo(capture), stdoutFd) == -1) {
        CloseDescriptor(saved);
        std::fclose(capture);
        return "Error: unable to redirect stdout";
    }

    consoleStdout = saved;
    RunSingleSheetChecker(sheetPath.c_str());
    std::fflush(stdout);
    consoleStdout = -1;

    if (Dup2(saved, stdoutFd) == -1) {
        CloseDescriptor(saved);
        std::fclose(capture);
        return "Error: unable to restore stdout";
    }
    CloseDescriptor(saved);

    std::string text;
    std::rewind(capture);
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, capture) != nullptr) {
        text += buffer;
    }
    std::fclose(capture);
    return text;
}
