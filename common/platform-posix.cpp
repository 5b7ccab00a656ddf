// POSIX side of marlisk's platform calls.
#include "platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

int PutEnv(const char* entry) {
    const char* equals = std::strchr(entry, '=');
    if (equals == nullptr || equals == entry) {
        errno = EINVAL;
        return -1;
    }
    const std::string key(entry, static_cast<size_t>(equals - entry));
    const char* value = equals + 1;
    if (*value == '\0') {
        return unsetenv(key.c_str()) == 0 ? 0 : -1;
    }
    return setenv(key.c_str(), value, 1) == 0 ? 0 : -1;
}

namespace {

constexpr char kCtrlZ = 0x1A;

// The descriptor behind a text stream, read as the Windows runtime reads a
// file in text mode: the text ends at a Ctrl-Z, which stays where it is, so
// that every later read ends there too. The stream is made with fopencookie
// rather than fdopen: fdopen asks for the descriptor's flags and stdio then
// asks fstat for a buffer size, two system calls more for every file read.
struct TextSource {
    int fd;
    bool ended;
};

ssize_t ReadTextSource(void* cookie, char* buffer, size_t size) {
    auto* source = static_cast<TextSource*>(cookie);
    if (source->ended) {
        return 0;
    }
    ssize_t got = 0;
    do {
        got = read(source->fd, buffer, size);
    } while (got == -1 && errno == EINTR);
    if (got <= 0) {
        return got;
    }
    const void* stop = std::memchr(buffer, kCtrlZ, static_cast<size_t>(got));
    if (stop == nullptr) {
        return got;
    }
    // The descriptor goes back to the Ctrl-Z, so that the stream's position
    // stays true and a seek before it reads up to it again.
    const ssize_t kept = static_cast<const char*>(stop) - buffer;
    source->ended = true;
    lseek(source->fd, static_cast<off_t>(kept - got), SEEK_CUR);
    return kept;
}

int SeekTextSource(void* cookie, off64_t* offset, int whence) {
    auto* source = static_cast<TextSource*>(cookie);
    const off64_t at = lseek64(source->fd, *offset, whence);
    if (at == -1) {
        return -1;
    }
    source->ended = false;
    *offset = at;
    return 0;
}

int CloseTextSource(void* cookie) {
    auto* source = static_cast<TextSource*>(cookie);
    const int result = close(source->fd);
    delete source;
    return result;
}

// Closes fd and gives null with errno set to reason, as a failed fopen does.
FILE* Refuse(int fd, int reason) {
    close(fd);
    errno = reason;
    return nullptr;
}

}  // namespace

FILE* OpenTextFile(const char* path, long long* size) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer. Whatever
    // is not a regular file (a FIFO, a device such as /dev/zero, or a folder,
    // which fopen opens here where Windows refuses it) is refused before a
    // byte is read. On a regular file O_NONBLOCK changes nothing, so it stays.
    const int fd = open(path, O_RDONLY | O_NONBLOCK);
    if (fd == -1) {
        return nullptr;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return Refuse(fd, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return Refuse(fd, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    }
    auto* source = new (std::nothrow) TextSource{fd, false};
    if (source == nullptr) {
        return Refuse(fd, ENOMEM);
    }
    const cookie_io_functions_t functions{ReadTextSource, nullptr, SeekTextSource, CloseTextSource};
    FILE* file = fopencookie(source, "r", functions);
    if (file == nullptr) {
        const int reason = errno;
        delete source;
        return Refuse(fd, reason);
    }
    if (size != nullptr) {
        *size = static_cast<long long>(info.st_size);
    }
    return file;
}

int ReadChar(FILE* file) {
    const int c = getc_unlocked(file);
    if (c != '\0') {
        return c;
    }
    // Left unread: the reader stops here, and so does every later one.
    ungetc(c, file);
    return EOF;
}

namespace {

bool SameIgnoringAsciiCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(*a);
        unsigned char cb = static_cast<unsigned char>(*b);
        if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb) {
            return false;
        }
    }
    return *a == *b;
}

bool IsRegularFile(const std::string& name) {
    struct stat info {};
    return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

FILE* OpenRosterFile(const char* name) {
    FILE* file = OpenTextFile(name);
    if (file != nullptr) {
        return file;
    }
    // A file of the exact name that cannot be read is not replaced by another.
    if (errno != ENOENT) {
        return nullptr;
    }
    // Only a plain name in the current folder is matched ignoring case.
    if (std::strchr(name, '/') != nullptr) {
        return nullptr;
    }
    DIR* folder = opendir(".");
    if (folder == nullptr) {
        return nullptr;
    }
    std::string best;
    bool found = false;
    while (const dirent* entry = readdir(folder)) {
        if (SameIgnoringAsciiCase(entry->d_name, name) && IsRegularFile(entry->d_name) &&
            (!found || std::strcmp(entry->d_name, best.c_str()) < 0)) {
            best = entry->d_name;
            found = true;
        }
    }
    closedir(folder);
    return found ? OpenTextFile(best.c_str()) : nullptr;
}

namespace {
// The linear congruential step the Windows runtime's rand takes; unsigned
// arithmetic wraps, so the state never overflows.
thread_local std::uint32_t drawState = 1;
}  // namespace

int RuntimeRand() {
    drawState = drawState * 214013u + 2531011u;
    return static_cast<int>((drawState >> 16) & 0x7FFFu);
}

void RuntimeSeed(unsigned seed) {
    drawState = static_cast<std::uint32_t>(seed);
}

int FileNo(FILE* stream) {
    return fileno(stream);
}

int Dup(int fd) {
    return dup(fd);
}

int Dup2(int fd, int targetFd) {
    return dup2(fd, targetFd) == -1 ? -1 : 0;
}

int CloseDescriptor(int fd) {
    return close(fd);
}

FILE* OpenTemporaryFile() {
    return std::tmpfile();
}

std::string NarrowFileName(const std::string& utf8Name) {
    // The C runtime takes file names as the bytes the folder listing gave.
    return utf8Name;
}
