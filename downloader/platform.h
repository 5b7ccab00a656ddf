// The downloader's only door to the operating system. Everything else in
// fenwarp is portable; platform-win32.cpp and platform-posix.cpp implement
// these few calls, and CMake picks one of them.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace fenwarp {

// Path text in the platform's own form: UTF-16 on Windows, bytes on POSIX.
using NativeString = std::filesystem::path::string_type;

// UTF-8 setting text as a native path string; empty when the input is empty
// or cannot be converted. Anything after an embedded NUL is dropped.
NativeString utf8ToWide(const std::string& text);

// The running program's own full path. Raises "Failed to get executable path."
std::filesystem::path executablePath();

// A folder named by an environment variable, or nothing when the variable
// is unset or empty (an empty value would give a relative candidate).
std::optional<std::filesystem::path> environmentFolder(const std::string& name);

// The current local time in whole seconds.
std::tm localTimeNow();

// Creates (or replaces) a file holding exactly `bytes`. The file holds a
// password, so on POSIX it is owner-only from the moment it exists. Every
// write and the close are checked; false when any of them failed, and then
// no partial file is left behind.
bool writePrivateFile(const std::filesystem::path& path, const std::string& bytes);

// Result of one client run: whether the client started, the system's error
// number when it did not, and its exit code when it did.
struct ClientRun {
    bool started = false;
    unsigned long error = 0;
    std::uint32_t exitCode = 1;
};

// An interrupt must never leave a job's script, which holds the password,
// behind. guardInterrupts is called before the script is written and
// releaseInterrupts once it is deleted.
// POSIX: meanwhile SIGINT, SIGTERM and SIGHUP (each unless it was ignored)
// no longer end the program: they are recorded and passed on to a running
// client, and runClient starts no client once one has come. The caller
// deletes the script and ends with 128 + the signal that releaseInterrupts
// gives; afterwards the signals have their earlier handling again.
// Windows: Ctrl-C, Ctrl-Break and closing the console window delete the
// script at once, and the program then ends as such an event ends it;
// releaseInterrupts gives 0.
void guardInterrupts(const std::filesystem::path& script);
int releaseInterrupts();

// Starts the console FTP client with the log and script paths, in `workDir`,
// sharing this console, and waits for it to end without a time-out.
ClientRun runClient(const std::filesystem::path& client, const std::filesystem::path& logPath,
                    const std::filesystem::path& scriptPath, const std::filesystem::path& workDir);

}  // namespace fenwarp
