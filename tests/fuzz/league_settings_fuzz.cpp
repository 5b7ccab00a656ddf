// league.dat from arbitrary bytes: the loader never overruns its pieces, and
// every setting it makes stays within the cut of its words.
#include <cstddef>
#include <cstdint>
#include <string>

#include "commonutils.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::ScratchFolder scratch;
    static const fuzz::EnvironmentSnapshot environment;
    fuzz::WriteFile("league.dat", data, size);
    LoadConfigFile();
    for (const std::string& entry : environment.Changes()) {
        // "KEY=value" from two words of at most 99 characters, cut to fit
        // its 200-byte buffer. A word may hold "=" itself; then, as with the
        // runtime's _putenv, the first "=" ends the key.
        fuzz::Require(entry.find('=') != std::string::npos && entry[0] != '=',
                      "entry without a key: " + entry);
        fuzz::Require(entry.size() <= 199, "entry beyond its cut: " + entry);
    }
    environment.Restore();
    return 0;
}
