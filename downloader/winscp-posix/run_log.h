// The session log named by "/log=": one time-stamped line per command and
// per file, with its outcome. Callers never hand it the password.
#pragma once
#include <cstdio>
#include <string>

// Control characters (a server may put them into names) shown as \xNN, so
// one log or console line can never turn into two.
std::string printableText(const std::string& text);

class RunLog {
public:
    RunLog() = default;
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;
    ~RunLog();

    // Opens the log for appending (a second run in the same second gets the
    // same name from fenwarp and must not wipe the first). An empty path
    // means no log.
    bool open(const std::string& path, std::string& error);
    void line(const std::string& text);

private:
    std::FILE* file_ = nullptr;
};
