// A roster file from arbitrary bytes: the reader stores at most `count`
// players, inside the table it is given, each text ended within its field.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "rosterplayer.h"

namespace {
bool Ended(const char* field, size_t width) {
    return std::memchr(field, '\0', width) != nullptr;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first byte picks the roster type (1..8), the second the table size.
    const int rosterType = data[0] % 8 + 1;
    const int count = data[1] % 64;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    FILE* file = text.empty() ? std::fopen("/dev/null", "r")
                              : fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    fuzz::Require(file != nullptr, "opening the roster text");
    // Exactly count + 1 entries, so any write past them is an overrun.
    std::vector<RosterPlayer_t> table(static_cast<size_t>(count) + 1);
    const int stored = ReadRosterFile(file, table.data(), count, rosterType);
    std::fclose(file);
    fuzz::Require(stored >= 0 && stored <= count, "player count out of range");
    for (int i = 1; i <= stored; ++i) {
        const RosterPlayer_t& player = table[static_cast<size_t>(i)];
        fuzz::Require(
            Ended(player.Name, sizeof player.Name) && Ended(player.Nat, sizeof player.Nat),
            "a text field runs past its width");
    }
    return 0;
}
