// POSIX side of the downloader's platform layer.
#include "platform.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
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

}  // namespace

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

    // The child reports a failed chdir or execve through this pipe; a
    // successful execve closes it unseen.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        run.error = static_cast<unsigned long>(errno);
        return run;
    }

    pid_t pid = ::fork();
    if (pid < 0) {
        run.error = static_cast<unsigned long>(errno);
        ::close(report[0]);
        ::close(report[1]);
        return run;
    }
    if (pid == 0) {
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

    ::close(report[1]);
    int failure = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);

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
