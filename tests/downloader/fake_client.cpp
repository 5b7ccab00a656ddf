// A stand-in for the console FTP client in fenwarp's job tests, built for
// both platforms. It is started as fenwarp starts the real one:
//   client /ini=nul /log=LOG /script=SCRIPT
// and, in the folder named by $FAKE_CLIENT_RECORD, under the job's name
// (the script's stem without its time stamp), it records
//   args   its command line: on Windows the raw text that fenwarp built,
//          elsewhere one argument a line, starting with its own name
//   cwd    the folder it runs in
//   stem   the script's stem
//   mode   the script's permission bits in octal (POSIX only)
//   script a byte copy of the script
// Then it writes "log of JOB" into its log, prints "client ran JOB" and ends
// with the code in RECORD/JOB.code (0 without one; on POSIX "signal" makes it
// kill itself, "parent N" sends signal N to fenwarp and waits to be ended by
// it, and "outlast N" does the same with N ignored, then records "finished"
// and ends with 0). With RECORD/JOB.pin it puts a non-empty folder where the
// script was, so fenwarp cannot delete it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

using Native = fs::path::string_type;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "fake client: %s\n", what.c_str());
    std::exit(120);
}

// Writes bytes exactly, with no line-end translation.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) {
        fail("cannot write " + path.u8string());
    }
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The value of an argument of the form PREFIX=VALUE, from the end of the list
// as a later switch overrides an earlier one.
fs::path switchValue(const std::vector<Native>& args, const Native& prefix) {
    for (auto it = args.rbegin(); it != args.rend(); ++it) {
        if (it->compare(0, prefix.size(), prefix) == 0) {
            return fs::path(it->substr(prefix.size()));
        }
    }
    fail("no " + fs::path(prefix).u8string() + " argument");
}

#ifdef _WIN32
// The command line exactly as the parent handed it to CreateProcessW.
std::string commandLineRecord() {
    return fs::path(GetCommandLineW()).u8string() + "\n";
}

fs::path recordFolder() {
    const wchar_t* value = _wgetenv(L"FAKE_CLIENT_RECORD");
    if (value == nullptr || *value == L'\0') {
        fail("FAKE_CLIENT_RECORD is not set");
    }
    return fs::path(value);
}
#else
std::string argumentRecord(const std::vector<Native>& args) {
    std::string text;
    for (const Native& arg : args) {
        text += arg + "\n";
    }
    return text;
}

fs::path recordFolder() {
    const char* value = std::getenv("FAKE_CLIENT_RECORD");
    if (value == nullptr || *value == '\0') {
        fail("FAKE_CLIENT_RECORD is not set");
    }
    return fs::path(value);
}

std::string modeRecord(const fs::path& script) {
    struct stat status {};
    if (::stat(script.c_str(), &status) != 0) {
        fail("cannot read the mode of " + script.string());
    }
    char text[16];
    std::snprintf(text, sizeof text, "%o\n", static_cast<unsigned>(status.st_mode & 07777));
    return text;
}
#endif

// Contents of RECORD/JOB.code: empty when there is none.
std::string codeRequest(const fs::path& record, const std::string& job) {
    const fs::path file = record / (job + ".code");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        return std::string();
    }
    std::string text = readFile(file);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

int run(const std::vector<Native>& args) {
    const fs::path script = switchValue(args, fs::path("/script=").native());
    const fs::path log = switchValue(args, fs::path("/log=").native());
    const fs::path record = recordFolder();

    const std::string stem = script.stem().u8string();
    // The stem is YYYYmmdd_HHMMSS_JOB.
    const std::string job = stem.size() > 16 ? stem.substr(16) : stem;
    const fs::path dir = record / job;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        fail("cannot create " + dir.u8string());
    }

#ifdef _WIN32
    writeFile(dir / "args", commandLineRecord());
#else
    writeFile(dir / "args", argumentRecord(args));
    writeFile(dir / "mode", modeRecord(script));
#endif
    writeFile(dir / "cwd", fs::current_path().u8string() + "\n");
    writeFile(dir / "stem", stem + "\n");
    writeFile(dir / "script", readFile(script));
    writeFile(log, "log of " + job + "\n");

    std::printf("client ran %s\n", job.c_str());
    std::fflush(stdout);

    if (fs::exists(record / (job + ".pin"), ec)) {
        fs::remove(script, ec);
        fs::create_directories(script / "pinned", ec);
        if (ec) {
            fail("cannot pin " + script.u8string());
        }
    }

    const std::string code = codeRequest(record, job);
#ifndef _WIN32
    if (code == "signal") {
        std::raise(SIGKILL);
    }
    const bool outlast = code.rfind("outlast ", 0) == 0;
    if (outlast || code.rfind("parent ", 0) == 0) {
        const int number = std::stoi(code.substr(code.find(' ') + 1));
        if (outlast) {
            std::signal(number, SIG_IGN);
        }
        ::kill(::getppid(), number);
        // Ended here by the signal fenwarp passes on; else, after a while, on its own.
        for (int i = 0; i < (outlast ? 5 : 100); ++i) {
            ::usleep(100 * 1000);
        }
        writeFile(dir / "finished", "");
        return 0;
    }
#endif
    if (code.empty()) {
        return 0;
    }
    // Unsigned and full width: Windows exit codes run up to 2^32 - 1.
    try {
        return static_cast<int>(static_cast<unsigned>(std::stoul(code)));
    } catch (const std::logic_error&) {
        fail("bad exit code " + code);
    }
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
    std::vector<Native> args(argv, argv + argc);
    return run(args);
}
