#include "mask_match.h"

#include <cctype>

namespace {

bool sameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

bool isFileMask(const std::string& name) {
    return name.find_first_of("*?") != std::string::npos;
}

bool matchFileMask(const std::string& mask, const std::string& name) {
    // Greedy walk that returns to the last "*" on a mismatch: linear in
    // practice and never recursive, whatever the server's names look like.
    std::string::size_type m = 0, n = 0;
    std::string::size_type starMask = std::string::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == '?' || sameLetter(mask[m], name[n]))) {
            ++m;
            ++n;
        } else if (starMask != std::string::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}
