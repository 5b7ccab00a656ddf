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

namespace {

// The whole content of the capture file, read from its start; false when it
// cannot be read back byte for byte.
bool ReadWhole(std::FILE* capture, std::string& text) {
    if (std::fseek(capture, 0, SEEK_END) != 0) {
        return false;
    }
    const long size = std::ftell(capture);
    if (size < 0) {
        return false;
    }
    std::rewind(capture);
    char buffer[512];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, capture)) > 0) {
        text.append(buffer, count);
    }
    return !std::ferror(capture) && text.size() == static_cast<std::size_t>(size);
}

}  // namespace

CapturedCheck CaptureSingleSheetOutput(const std::string& sheetPath) {
    std::FILE* capture = OpenTemporaryFile();
    if (capture == nullptr) {
        return {"Error: unable to create temporary capture file"};
    }
    // Nothing printed earlier may land in the capture file, nor may an
    // earlier fault of the console count as one of the capture.
    std::fflush(stdout);
    std::clearerr(stdout);
    const int stdoutFd = FileNo(stdout);
    const int saved = Dup(stdoutFd);
    if (saved == -1) {
        std::fclose(capture);
        return {"Error: unable to duplicate stdout"};
    }
    if (Dup2(FileNo(capture), stdoutFd) == -1) {
        CloseDescriptor(saved);
        std::fclose(capture);
        return {"Error: unable to redirect stdout"};
    }

    consoleStdout = saved;
    const int status = RunSingleSheetChecker(sheetPath.c_str());
    // The error mark of the stream keeps any write that failed on the way
    // (a full temp folder), not only this last flush.
    const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
    std::clearerr(stdout);
    consoleStdout = -1;

    if (Dup2(saved, stdoutFd) == -1) {
        CloseDescriptor(saved);
        std::fclose(capture);
        return {"Error: unable to restore stdout"};
    }
    CloseDescriptor(saved);

    CapturedCheck result{"", status};
    if (!written) {
        result = {"Error: unable to write temporary capture file - the sheet's result is unknown"};
    } else if (!ReadWhole(capture, result.text)) {
        result = {"Error: unable to read temporary capture file - the sheet's result is unknown"};
    }
    // Only read from here on: its close can lose nothing.
    std::fclose(capture);
    return result;
}
