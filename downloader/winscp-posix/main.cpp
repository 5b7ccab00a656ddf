// WinSCP.com for POSIX: carries out the scripts fenwarp writes, over FTP.
// Exit code 0 when the script ran through, 1 otherwise with one line on
// standard error.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "run_log.h"
#include "script_reader.h"
#include "script_runner.h"
#include "stop_signal.h"

namespace {

int fail(const std::string& reason) {
    std::cout.flush();
    std::cerr << "Error: " << printableText(reason) << "\n";
    return 1;
}

// LEAGUE_FTP_TIMEOUT (seconds) shortens or lengthens every time-out at once,
// for slow links and for the tests of a stalled server.
FtpTimeouts timeoutsFromEnvironment() {
    FtpTimeouts timeouts;
    if (const char* text = std::getenv("LEAGUE_FTP_TIMEOUT")) {
        const long seconds = std::strtol(text, nullptr, 10);
        if (seconds >= 1 && seconds <= 3600) {
            timeouts.connectSeconds = seconds;
            timeouts.responseSeconds = seconds;
            timeouts.stallSeconds = seconds;
        }
    }
    return timeouts;
}

}  // namespace

int main(int argc, char** argv) {
    catchStopSignals();
    ClientArgs args;
    std::string error;
    if (!parseClientArgs(argc, argv, args, error)) return fail(error);

    RunLog log;
    if (!log.open(args.logPath, error)) return fail(error);
    log.line("Script " + args.scriptPath);

    std::vector<ScriptLine> lines;
    if (!readScriptFile(args.scriptPath, lines, error)) {
        log.line(error);
        return fail(error);
    }
    ScriptRunner runner(log, std::cout, timeoutsFromEnvironment());
    const bool ran = runner.run(lines, error);
    if (const int number = stopSignal()) {
        // The request under way, if any, failed on it and no later one was
        // sent: no partial file is left and nothing more was archived.
        log.line("Interrupted by signal " + std::to_string(number));
        std::cout.flush();
        return 128 + number;
    }
    if (!ran) return fail(error);
    std::cout.flush();
    return 0;
}
