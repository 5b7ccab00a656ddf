// POSIX side of the downloader's platform layer.
#include "platform.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fenwarp {

namespace fs = std::filesystem;

NativeString utf8ToWide(const std::string& text) {
    // Native paths here are the UTF-8 bytes themselves, read up to a NUL.
    return NativeString(text.c_str());
}

fs::path executablePath() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) {
        throw std::runtime_error("Failed to get executable path.");
    }
    return self;
}

std::optional<fs::path> environmentFolder(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return fs::path(value);
}

std::tm localTimeNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        throw std::runtime_error("Failed to read the local time.");
    }
    return local;
}

namespace {

bool writeAll(int fd, const std::string& bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The signals that end a run while a job's script exists, their handling
// from before guardInterrupts, and what came meanwhile.
constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kInterruptCount = sizeof kInterrupts / sizeof kInterrupts[0];
struct sigaction savedActions[kInterruptCount];
bool guarded = false;

// Shared with the handler: the first signal caught, and the running client
// (0 while there is none).
static_assert(sizeof(pid_t) <= sizeof(std::sig_atomic_t), "a pid fits the handler's slot");
volatile std::sig_atomic_t caughtSignal = 0;
volatile std::sig_atomic_t clientPid = 0;

// Async-signal-safe: records the signal and passes it on with kill().
void onInterrupt(int number) {
    const int savedErrno = errno;
    if (caughtSignal == 0) {
        caughtSignal = number;
    }
    const pid_t client = static_cast<pid_t>(clientPid);
    if (client > 0) {
        ::kill(client, number);
    }
    errno = savedErrno;
}

bool ignoredBefore(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_IGN;
}

sigset_t interruptSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int number : kInterrupts) {
        sigaddset(&set, number);
    }
    return set;
}

}  // namespace

void guardInterrupts(const fs::path& /*script*/) {
    // The script is deleted by the caller on every way out, so only the
    // signals need catching here.
    caughtSignal = 0;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    action.sa_mask = interruptSet();
    // Interrupted writes and waits go on; the waiting code sees the record.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kInterruptCount; ++i) {
        ::sigaction(kInterrupts[i], nullptr, &savedActions[i]);
        // A signal ignored from the start (as under nohup) stays ignored.
        if (!ignoredBefore(savedActions[i])) {
            ::sigaction(kInterrupts[i], &action, nullptr);
        }
    }
    guarded = true;
}

int releaseInterrupts() {
    if (guarded) {
        for (std::size_t i = 0; i < kInterruptCount; ++i) {
            ::sigaction(kInterrupts[i], &savedActions[i], nullptr);
        }
        guarded = false;
    }
    const int number = caughtSignal;
    caughtSignal = 0;
    return number;
}

bool writePrivateFile(const fs::path& path, const std::string& bytes) {
    // Replace an old file rather than truncate it: its permissions may be
    // wider, or it may be a link. The new file is created 0600 and only ever
    // narrowed by the umask.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return false;
    }
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return false;
    }
    bool ok = writeAll(fd, bytes);
    if (::close(fd) != 0) {
        ok = false;
    }
    if (!ok) {
        ::unlink(path.c_str());
    }
    return ok;
}

ClientRun runClient(const fs::path& client, const fs::path& logPath, const fs::path& scriptPath,
                    const fs::path& workDir) {
    ClientRun run;

    // Everything the child needs is built before fork: after it, the child
    // only calls chdir, execve, write and _exit.
    const std::string program = fs::absolute(client).string();
    std::vector<std::string> args = {
        client.string(),
        "/ini=nul",
        "/log=" + fs::absolute(logPath).string(),
        "/script=" + fs::absolute(scriptPath).string(),
    };
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const std::string dir = workDir.string();

    // The interrupts are held back until the client is recorded, so each
    // one reaches it; and once one has come no client is started at all.
    const sigset_t interrupts = interruptSet();
    sigset_t previousMask;
    ::sigprocmask(SIG_BLOCK, &interrupts, &previousMask);
    if (caughtSignal != 0) {
        ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);
        run.error = EINTR;
        return run;
    }

    // The child reports a failed chdir or execve through this pipe; a
    // successful execve closes it unseen.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        run.error = static_cast<unsigned long>(errno);
        ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);
        return run;
    }

    pid_t pid = ::fork();
    if (pid < 0) {
        run.error = static_cast<unsigned long>(errno);
        ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);
        ::close(report[0]);
        ::close(report[1]);
        return run;
    }
    if (pid == 0) {
        // The client starts with this program's own signal handling: what
        // was ignored stays ignored, the rest takes its default action.
        if (guarded) {
            for (std::size_t i = 0; i < kInterruptCount; ++i) {
                ::sigaction(kInterrupts[i], &savedActions[i], nullptr);
            }
        }
        ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);
        ::close(report[0]);
        int failure = 0;
        if (::chdir(dir.c_str()) != 0) {
            failure = errno;
        } else {
            // execve, not execvp: no PATH search and no shell fallback.
            ::execve(program.c_str(), argv.data(), environ);
            failure = errno;
        }
        ssize_t ignored = ::write(report[1], &failure, sizeof failure);
        (void)ignored;
        ::_exit(127);
    }

    clientPid = pid;
    ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);

    ::close(report[1]);
    int failure = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);

    // Wait for the end without reaping: until the client is no longer
    // recorded its pid cannot pass to another process.
    siginfo_t ended{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT) != 0 &&
           errno == EINTR) {
    }
    clientPid = 0;

    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);

    if (got == static_cast<ssize_t>(sizeof failure)) {
        run.error = static_cast<unsigned long>(failure);
        return run;
    }

    run.started = true;
    if (waited == pid) {
        if (WIFEXITED(status)) {
            run.exitCode = static_cast<std::uint32_t>(WEXITSTATUS(status));
        } else if (WIFSIGNALED(status)) {
            run.exitCode = 128u + static_cast<std::uint32_t>(WTERMSIG(status));
        }
    }
    return run;
}

}  // namespace fenwarp
