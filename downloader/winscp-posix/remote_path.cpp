/*
 * Splits, joins and checks the server-side paths of the script, and encodes them for a URL.
 */
#include "remote_path.h"

#include <cctype>

RemotePath splitRemotePath(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    std::string dir = path.substr(0, slash);
    // A slash at position 0 leaves an empty folder part, which is kept as "/" so that the root
    // stays distinct from the login folder "".
    if (dir.empty()) dir = "/";
    return {dir, path.substr(slash + 1)};
}

std::string joinRemotePath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string remoteFolder(const std::string& target) {
    std::string dir = target;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

bool hasControlChar(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

std::string urlPathFor(const std::string& remotePath) {
    static const char hex[] = "0123456789ABCDEF";
    std::string url = "/";
    for (unsigned char c : remotePath) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            // Each escaped byte becomes two hex digits, high half first: a blank, 0x20, gives
            // "%20".
            url += hex[c >> 4];
            url += hex[c & 0x0f];
        }
    }
    return url;
}
