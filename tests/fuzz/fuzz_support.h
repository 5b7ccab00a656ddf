// What the fuzz targets share: a private scratch folder as the current
// folder, files written into it, the environment put back after each input,
// and standard output caught in a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// While it lives, the current folder is this process's own new folder under
// the temp folder (made once, removed at exit), so parallel fuzz jobs never
// share files. The fuzzer's own folder comes back after each input, since
// libFuzzer keeps working with relative paths. Aborts when it cannot.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    int previous_ = -1;
};

// Writes the bytes as the file `name` of the current folder; aborts when it cannot.
void WriteFile(const char* name, const void* data, size_t size);
void WriteFile(const char* name, const std::string& text);

// Reads a whole file; aborts when it cannot.
std::string ReadFile(const std::string& path);

// The environment as it was when the snapshot was taken.
class EnvironmentSnapshot {
public:
    EnvironmentSnapshot();
    // Entries that differ from the snapshot or are new, as "KEY=value".
    std::vector<std::string> Changes() const;
    // Puts every entry back as it was and drops the new ones.
    void Restore() const;

private:
    std::vector<std::string> entries_;
};

// Standard output sent to a file for the life of the process.
class StdoutCapture {
public:
    StdoutCapture();
    // Starts a new capture, dropping what came before.
    void Begin();
    // What standard output received since Begin.
    std::string End();

private:
    int fd_ = -1;
};

// Stops the process with a message when a property does not hold, so the
// fuzzer keeps the input that broke it.
void Require(bool holds, const std::string& what);

}  // namespace fuzz
