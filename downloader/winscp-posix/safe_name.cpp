/*
 * Decides whether a name sent by the server can be used as one local file name component.
 */
#include "safe_name.h"

bool isSafeLocalName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    }
    return true;
}
