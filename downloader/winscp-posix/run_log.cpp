/*
 * Writes the session log one line per call, each line prefixed with the local time and with its
 * control bytes escaped by printableText.
 */
#include "run_log.h"

#include <cerrno>
#include <cstring>
#include <ctime>

std::string printableText(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    // Iterating as unsigned char lets bytes above 0x7f pass unchanged instead of comparing as
    // negative values below 0x20.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            shown += "\\x";
            shown += hex[c >> 4];
            shown += hex[c & 0x0f];
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

RunLog::~RunLog() {
    if (file_) std::fclose(file_);
}

bool RunLog::open(const std::string& path, std::string& error) {
    // An empty path leaves file_ null, and line then writes nothing.
    if (path.empty()) return true;
    file_ = std::fopen(path.c_str(), "ab");
    if (!file_) {
        error = "Cannot open log file " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void RunLog::line(const std::string& text) {
    if (!file_) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::fprintf(file_, "%s %s\n", stamp, printableText(text).c_str());
    // Each line is flushed at once, so the log holds every line written so far even when the
    // process stops early.
    std::fflush(file_);
}
