// Folder listings as a server may send them: the client takes from them only
// names that stand in the listing whole, never holding a line feed (a stray
// CR may stay: the safe-name check refuses such a name later), and its
// file masks work on whatever names come (a mask the listing's first line
// makes must end in time, however it is shaped).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "mask_match.h"
#include "remote_listing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    // The first byte picks the listing kind; the rest is the listing.
    const bool mlsd = (data[0] & 1) != 0;
    const std::string listing(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<std::string> names =
        mlsd ? regularFilesFromMlsd(listing) : namesFromNlst(listing);
    const std::string mask = listing.substr(0, listing.find('\n'));
    for (const std::string& name : names) {
        fuzz::Require(name.find('\n') == std::string::npos, "a line feed in a name: " + name);
        fuzz::Require(listing.find(name) != std::string::npos,
                      "a name the listing does not hold: " + name);
        if (!mlsd) {
            fuzz::Require(name.find('/') == std::string::npos && name != "." && name != "..",
                          "an NLST name that is not a last component: " + name);
        }
        fuzz::Require(matchFileMask("*", name), "\"*\" does not take " + name);
        if (!isFileMask(name)) {
            fuzz::Require(matchFileMask(name, name), "a name does not match itself: " + name);
            std::string oneEach = name;
            for (size_t i = 0; i < oneEach.size(); i += 2) {
                oneEach[i] = '?';
            }
            fuzz::Require(matchFileMask(oneEach, name),
                          "\"?\" does not take one character: " + name);
        }
        matchFileMask(mask, name);
    }
    return 0;
}
