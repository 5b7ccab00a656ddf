// league.dat from arbitrary bytes: the loader never overruns its pieces,
// every setting it makes stays within the cut of its words, and a UTF-8
// byte-order mark before the text changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "commonutils.h"
#include "fuzz_support.h"

namespace {

std::vector<std::string> Load(const fuzz::EnvironmentSnapshot& environment,
                              const std::string& text) {
    fuzz::WriteFile("league.dat", text);
    LoadConfigFile();
    std::vector<std::string> changes = environment.Changes();
    environment.Restore();
    return changes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A UTF-16 file ends the process with an error, as a missing one does;
    // so does a NUL byte before the Ctrl-Z where the text ends.
    if (text.rfind("\xFF\xFE", 0) == 0 || text.rfind("\xFE\xFF", 0) == 0 ||
        text.substr(0, text.find('\x1A')).find('\0') != std::string::npos) {
        return 0;
    }
    const fuzz::ScratchFolder scratch;
    static const fuzz::EnvironmentSnapshot environment;
    const std::vector<std::string> changes = Load(environment, text);
    for (const std::string& entry : changes) {
        // "KEY=value" from two words of at most 99 characters, cut to fit
        // its 200-byte buffer. A word may hold "=" itself; then, as with the
        // runtime's _putenv, the first "=" ends the key.
        fuzz::Require(entry.find('=') != std::string::npos && entry[0] != '=',
                      "entry without a key: " + entry);
        fuzz::Require(entry.size() <= 199, "entry beyond its cut: " + entry);
    }
    // Only a mark at the very start is passed over; a second one is text.
    const std::string mark = "\xEF\xBB\xBF";
    if (text.rfind(mark, 0) != 0) {
        fuzz::Require(Load(environment, mark + text) == changes,
                      "a byte-order mark changed the settings");
    }
    return 0;
}
