// A fresh empty folder made the current folder for one test, and small
// environment helpers; the old current folder comes back afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform.h"

class ScratchFolder {
public:
    ScratchFolder() : previous_(std::filesystem::current_path()) {
        static int counter = 0;
        // Unique across test programs that run at the same time.
        path_ = std::filesystem::temp_directory_path() /
                ("league-unit-" + std::to_string(std::random_device{}()) + "-" +
                 std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        std::filesystem::current_path(path_);
    }
    ~ScratchFolder() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Writes the bytes as given (binary, so the test controls line ends).
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

inline void ClearEnv(const char* key) {
    PutEnv((std::string(key) + "=").c_str());
}

inline void SetEnv(const char* key, const std::string& value) {
    PutEnv((std::string(key) + "=" + value).c_str());
}

// The key's value, or "<unset>".
inline std::string EnvOf(const char* key) {
    const char* value = std::getenv(key);
    return value == nullptr ? "<unset>" : value;
}
