// Storing one downloaded file in the local folder.
#pragma once
#include <cstdio>
#include <string>

// The local path of a checked name: the folder, "/" and the name, nothing
// else, so a name that passed isSafeLocalName stays inside the folder.
std::string localPathFor(const std::string& folder, const std::string& name);

// A download goes into a fresh hidden file in the target folder and takes
// its real name only when the transfer is complete, so a broken transfer
// never leaves a half file under the real name.
class PartFile {
public:
    PartFile() = default;
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;
    ~PartFile();

    // Creates the temporary file in the folder.
    bool create(const std::string& folder, std::string& error);
    std::FILE* stream() const { return stream_; }
    // Closes the file and renames it to the final path (replacing a file there).
    bool commit(const std::string& finalPath, std::string& error);
    // Closes and removes the temporary file; nothing else is touched.
    void discard();

private:
    std::FILE* stream_ = nullptr;
    std::string tempPath_;
};
