/*
 * Keeps a download in a uniquely named temporary file inside its target folder and gives it its
 * real name only on commit. create makes the file with mkstemp, the caller writes through
 * stream(), and commit flushes, closes and renames it. discard, which the destructor also runs,
 * closes and unlinks whatever is still pending. A non-empty tempPath_ means a file exists that
 * this object must remove unless commit succeeds.
 */
#include "local_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

// An empty folder gives the bare name, a path relative to the working directory; "dl" and "dl/"
// both give "dl/x.csv" for "x.csv".
std::string localPathFor(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

PartFile::~PartFile() {
    discard();
}

bool PartFile::create(const std::string& folder, std::string& error) {
    discard();
    std::string pattern = localPathFor(folder.empty() ? "." : folder, ".download-XXXXXX");
    // mkstemp rewrites the six X characters in place, so it needs a writable, NUL-terminated copy
    // of the pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    if (fd < 0) {
        error = "Cannot create a file in " + folder + ": " + std::strerror(errno);
        return false;
    }
    tempPath_ = buffer.data();
    // mkstemp makes the file private; a downloaded file gets the usual mode.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    stream_ = fdopen(fd, "wb");
    if (!stream_) {
        error = std::string("Cannot open temporary file: ") + std::strerror(errno);
        close(fd);
        unlink(tempPath_.c_str());
        tempPath_.clear();
        return false;
    }
    return true;
}

bool PartFile::commit(const std::string& finalPath, std::string& error) {
    if (!stream_) {
        error = "No download in progress";
        return false;
    }
    const bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (!written || !closed) {
        error = "Cannot write " + finalPath + ": " + std::strerror(errno);
        discard();
        return false;
    }
    // The temporary file sits in the same folder as the final path, so the rename stays on one
    // file system.
    if (std::rename(tempPath_.c_str(), finalPath.c_str()) != 0) {
        error = "Cannot store " + finalPath + ": " + std::strerror(errno);
        discard();
        return false;
    }
    tempPath_.clear();
    return true;
}

void PartFile::discard() {
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!tempPath_.empty()) {
        unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}
