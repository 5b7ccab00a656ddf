// The club list from arbitrary bytes: either a clear error or a list of
// unique remote roster paths, each an absolute path.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "config.h"
#include "fuzz_support.h"
#include "roster_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::ScratchFolder scratch;
    fuzz::WriteFile("rosters.txt", data, size);
    std::vector<std::string> sources;
    try {
        sources = fenwarp::loadRosterSources(std::filesystem::current_path(), fenwarp::Config{});
    } catch (const std::runtime_error& error) {
        fuzz::Require(*error.what() != '\0', "an empty error");
        return 0;
    }
    fuzz::Require(!sources.empty(), "an empty list without an error");
    const std::set<std::string> unique(sources.begin(), sources.end());
    fuzz::Require(unique.size() == sources.size(), "a club listed twice");
    for (const std::string& source : sources) {
        fuzz::Require(!source.empty() && source[0] == '/',
                      "not an absolute remote path: " + source);
    }
    return 0;
}
