/*
 * Gives the fuzz targets a scratch folder made once per process with mkdtemp and removed by an
 * atexit handler, which ScratchFolder enters and leaves through a saved folder descriptor. It also
 * gives file helpers, an environment snapshot that is compared with and restored through environ,
 * and standard output sent into an unnamed temporary file that Begin resets and End reads back.
 * Every set-up failure goes through Die, and every broken property goes through Require, and both
 * abort so the fuzzer keeps the input.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

// The process's POSIX environment array, which the snapshot code walks directly until its
// terminating null entry.
extern char** environ;

namespace fuzz {

namespace {
// strerror(errno) reports the error of the call that just failed, so Die must run before anything
// else can change errno.
[[noreturn]] void Die(const std::string& what) {
    std::fprintf(stderr, "fuzz set-up failed: %s: %s\n", what.c_str(), std::strerror(errno));
    std::abort();
}
}  // namespace

namespace {
const std::string& ScratchPath() {
    // Kept until the process ends: the exit handler below still needs it.
    static const std::string* const path = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/league-fuzz-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr) {
            Die("scratch folder");
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchPath(), ignored);
        });
        return new std::string(buffer.data());
    }();
    return *path;
}
}  // namespace

ScratchFolder::ScratchFolder() {
    const std::string& path = ScratchPath();
    // The old folder is saved as a descriptor rather than a path, so fchdir can return to it even
    // if its path has changed in the meantime.
    previous_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (previous_ < 0 || chdir(path.c_str()) != 0) {
        Die("entering the scratch folder");
    }
}

ScratchFolder::~ScratchFolder() {
    if (fchdir(previous_) != 0) {
        Die("leaving the scratch folder");
    }
    close(previous_);
}

void WriteFile(const char* name, const void* data, size_t size) {
    FILE* file = std::fopen(name, "wb");
    // The short-circuit never passes a failed open to fclose. An empty input skips fwrite and
    // leaves an empty file. fclose is checked because buffered bytes may only fail to write when
    // they are flushed there.
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size) ||
        std::fclose(file) != 0) {
        Die(std::string("writing ") + name);
    }
}

void WriteFile(const char* name, const std::string& text) {
    WriteFile(name, text.data(), text.size());
}

std::string ReadFile(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        Die("reading " + path);
    }
    std::string text;
    char chunk[4096];
    size_t got;
    // The loop reads 4096-byte chunks until fread returns 0, so a read error ends it just as end
    // of file does.
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
    }
    std::fclose(file);
    return text;
}

EnvironmentSnapshot::EnvironmentSnapshot() {
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // Each entry is copied as a "KEY=value" string, because later environment changes may
        // alter or free what environ points to.
        entries_.emplace_back(*entry);
    }
}

// An entry counts as changed when its whole "KEY=value" string is missing from the snapshot. A new
// value therefore shows up as one entry, and a removed variable is not reported at all.
std::vector<std::string> EnvironmentSnapshot::Changes() const {
    const std::set<std::string> before(entries_.begin(), entries_.end());
    std::vector<std::string> changes;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (before.count(*entry) == 0) {
            changes.emplace_back(*entry);
        }
    }
    return changes;
}

void EnvironmentSnapshot::Restore() const {
    if (clearenv() != 0) {
        Die("clearenv");
    }
    // Restore clears the environment first, so variables added since the snapshot disappear, and
    // then sets each saved entry again. An entry with no '=' is skipped.
    for (const std::string& entry : entries_) {
        const size_t equals = entry.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        setenv(entry.substr(0, equals).c_str(), entry.c_str() + equals + 1, 1);
    }
}

StdoutCapture::StdoutCapture() {
    std::FILE* file = std::tmpfile();
    if (file == nullptr) {
        Die("capture file");
    }
    // The duplicate keeps the unnamed file open after fclose. Flushing before dup2 sends output
    // buffered earlier to the old target. From then on, standard output and fd_ share one file
    // offset.
    fd_ = dup(fileno(file));
    std::fclose(file);
    std::fflush(stdout);
    if (fd_ < 0 || dup2(fd_, STDOUT_FILENO) < 0) {
        Die("capturing standard output");
    }
}

void StdoutCapture::Begin() {
    std::fflush(stdout);
    // Truncating and rewinding the shared offset makes the next writes start at byte 0.
    if (ftruncate(fd_, 0) != 0 || lseek(fd_, 0, SEEK_SET) != 0) {
        Die("resetting the capture");
    }
}

std::string StdoutCapture::End() {
    std::fflush(stdout);
    // Since standard output moves the shared offset, the current offset equals the number of bytes
    // written since Begin. pread reads from byte 0 without moving that offset.
    const off_t size = lseek(fd_, 0, SEEK_CUR);
    std::string text(static_cast<size_t>(size), '\0');
    if (size > 0 && pread(fd_, text.data(), text.size(), 0) != size) {
        Die("reading the capture");
    }
    return text;
}

void Require(bool holds, const std::string& what) {
    // Abort, not a return value, is what makes the fuzzer record the input as a crash.
    if (!holds) {
        std::fprintf(stderr, "property failed: %s\n", what.c_str());
        std::abort();
    }
}

}  // namespace fuzz
