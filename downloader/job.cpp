/*
 * Turns a Job and the settings into WinSCP script text: batch options, an open line carrying user,
 * host and password, a change of local folder, one get per source and, when archiving, one mv.
 * Every value goes through escapeForWinSCPScript first, so a quote inside a value cannot end its
 * quoted field early.
 */
#include "job.h"

#include "paths.h"

namespace fenwarp {

std::string escapeForWinSCPScript(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == '"') {
            result += "\"\"";
        } else {
            result += c;
        }
    }
    return result;
}

std::string scriptText(const Job& job, const Config& config) {
    const auto E = escapeForWinSCPScript;
    std::string script;
    script += "option batch abort\r\n";
    script += "option confirm off\r\n";
    script += "option failonnomatch off\r\n";
    script += "open ftp://" + E(config.username) + "@" + E(config.host) + "/ -password=\"" +
              E(config.password) + "\"\r\n";
    script += "lcd \"" + E(pathToUtf8(job.localDir)) + "\"\r\n";
    for (const std::string& source : job.sources) {
        script += "get \"" + E(source) + "\"\r\n";
    }
    // Only the first source is moved; for the sheets job that is its single source, the filled-in
    // sheets pattern.
    if (job.archive && !job.sources.empty()) {
        script += "mv \"" + E(job.sources.front()) + "\" \"" + E(job.archiveDir) + "\"\r\n";
    }
    script += "exit\r\n";
    return script;
}

std::string jobStem(const std::tm& localTime, const std::string& jobName) {
    char stamp[32];
    // strftime gives 0 when the stamp does not fit; the fixed 15-character stamp fits well within
    // the 32 bytes.
    const std::size_t length = std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &localTime);
    return std::string(stamp, length) + "_" + jobName;
}

}  // namespace fenwarp
