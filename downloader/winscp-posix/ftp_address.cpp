#include "ftp_address.h"

#include <cctype>

#include "remote_path.h"

namespace {

// -1 marks a non-hex character, which makes percentDecode leave that '%' alone.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isHostNameChar(char c) {
    // Any other character, such as '/', '?', '#', '@' or a space, makes the host invalid.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
}

bool isIpv6Char(char c) {
    // Between brackets only hex digits, ':' and '.' are allowed, so an address with a zone such as
    // "%eth0" is refused.
    return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
}

// Splits HOST[:PORT]; the host is checked so that nothing in it can change
// the meaning of the URLs built from it.
bool parseHostPort(const std::string& text, FtpAddress& out, std::string& error) {
    std::string host = text;
    std::string port;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string::npos) {
            error = "Invalid host in session address";
            return false;
        }
        // The host keeps its brackets: "[::1]:2121" gives host "[::1]" and port "2121".
        host = text.substr(0, close + 1);
        const std::string rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') {
                error = "Invalid host in session address";
                return false;
            }
            port = rest.substr(1);
            if (port.empty()) {
                error = "Invalid port in session address";
                return false;
            }
        }
        for (std::string::size_type i = 1; i + 1 < host.size(); ++i)
            if (!isIpv6Char(host[i])) {
                error = "Invalid host in session address";
                return false;
            }
        // "[]" holds no address.
        if (host.size() <= 2) {
            error = "Invalid host in session address";
            return false;
        }
    } else {
        // The last colon splits, so an unbracketed IPv6 address such as "a:b:21" leaves host
        // "a:b", which then fails the character check.
        const auto colon = text.rfind(':');
        if (colon != std::string::npos) {
            host = text.substr(0, colon);
            port = text.substr(colon + 1);
            if (port.empty()) {
                error = "Invalid port in session address";
                return false;
            }
        }
        if (host.empty()) {
            error = "No host in session address";
            return false;
        }
        for (char c : host)
            if (!isHostNameChar(c)) {
                error = "Invalid host in session address";
                return false;
            }
    }
    if (!port.empty()) {
        long value = 0;
        for (char c : port) {
            // The bound is tested before each digit is added, so a long digit string stops early
            // instead of overflowing. "70000" passes this loop at 70000 but fails the range check
            // below, as does "0".
            if (!std::isdigit(static_cast<unsigned char>(c)) || value > 65535) {
                error = "Invalid port in session address";
                return false;
            }
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) {
            error = "Invalid port in session address";
            return false;
        }
        out.port = value;
    }
    out.host = host;
    return true;
}

}  // namespace

std::string percentDecode(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    // A '%' needs two characters after it: "%41" at the end decodes to "A", while a trailing "%4"
    // and "%zz" stay as they are. "a%40b" gives "a@b".
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            // The decoded byte may be any value, including NUL or a control character, which is
            // why the user name is checked after decoding.
            result += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

bool parseFtpAddress(const std::string& url, FtpAddress& out, std::string& error) {
    out = FtpAddress{};
    const std::string scheme = "ftp://";
    if (url.size() < scheme.size() || url.compare(0, scheme.size(), scheme) != 0) {
        error = "Only ftp:// session addresses are supported";
        return false;
    }
    std::string rest = url.substr(scheme.size());
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    const auto at = rest.rfind('@');
    if (at == std::string::npos) {
        error = "No user name in session address";
        return false;
    }
    out.user = percentDecode(rest.substr(0, at));
    if (out.user.empty()) {
        error = "No user name in session address";
        return false;
    }
    // A control character in the user name would end the USER command early.
    if (hasControlChar(out.user)) {
        error = "Control character in user name";
        return false;
    }
    return parseHostPort(rest.substr(at + 1), out, error);
}

std::string describeAddress(const FtpAddress& address) {
    return "ftp://" + address.user + "@" + address.host + ":" + std::to_string(address.port) + "/";
}
