/*
 * Turns raw server text into printable single lines for messages and the log. shownReplyLine
 * cleans one reply line, and lastLineOf picks the final non-empty line of a chunk.
 */
#include "server_reply.h"

namespace {

bool isContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::string shownReplyLine(const std::string& raw, const std::string& password) {
    std::string line = raw;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!password.empty()) {
        // The search resumes just past the inserted "***", so a password that itself holds "***"
        // is not found again inside its replacement.
        for (auto at = line.find(password); at != std::string::npos;
             at = line.find(password, at + 3)) {
            line.replace(at, password.size(), "***");
        }
    }
    for (char& c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) c = ' ';
    }
    if (line.size() > kMaxShownReply) {
        std::size_t cut = kMaxShownReply;
        while (cut > 0 && isContinuationByte(static_cast<unsigned char>(line[cut]))) --cut;
        line = line.substr(0, cut) + "...";
    }
    return line;
}

std::string lastLineOf(const char* data, std::size_t size) {
    std::size_t end = size;
    while (end > 0 && (data[end - 1] == '\n' || data[end - 1] == '\r')) --end;
    std::size_t start = end;
    while (start > 0 && data[start - 1] != '\n') --start;
    return std::string(data + start, end - start);
}
