/*
 * TextLines pulls bytes one at a time through get. get first gives out held_, which holds the up
 * to three start bytes read for the byte-order-mark check and the byte read after a lone CR, then
 * reads from the stream buffer. next builds lines from get. ended_ latches at the end of the file
 * or at a Ctrl-Z, so nothing after a Ctrl-Z is ever read.
 */
#include "text_lines.h"

#include <cstdio>
#include <stdexcept>

#include "paths.h"

namespace fenwarp {

namespace {

constexpr int kCtrlZ = 0x1A;

}  // namespace

TextLines::TextLines(const std::filesystem::path& path, const std::string& name)
    // Binary: the line ends and Ctrl-Z are handled here, alike everywhere.
    : in_(path, std::ios::binary) {
    if (!in_) {
        throw std::runtime_error("Failed to open " + name + ": " + pathToUtf8(path));
    }
    char start[3];
    const std::streamsize got = in_.rdbuf()->sgetn(start, sizeof start);
    // A file shorter than three bytes keeps only what it has; a failed read keeps nothing.
    held_.assign(start, got > 0 ? static_cast<std::size_t>(got) : 0);
    if (held_.compare(0, 2, "\xFF\xFE") == 0 || held_.compare(0, 2, "\xFE\xFF") == 0) {
        throw std::runtime_error("The " + name +
                                 " is in UTF-16; save it as UTF-8: " + pathToUtf8(path));
    }
    // Only the full three-byte mark is dropped; any other start bytes stay held and come out first
    // as text.
    if (held_ == "\xEF\xBB\xBF") {
        held_.clear();
    }
}

int TextLines::get() {
    if (ended_) {
        return EOF;
    }
    int c;
    if (!held_.empty()) {
        c = static_cast<unsigned char>(held_.front());
        held_.erase(0, 1);
    } else {
        const auto next = in_.rdbuf()->sbumpc();
        c = next == std::char_traits<char>::eof() ? EOF : static_cast<unsigned char>(next);
    }
    if (c == EOF || c == kCtrlZ) {
        ended_ = true;
        return EOF;
    }
    return c;
}

bool TextLines::next(std::string& line) {
    line.clear();
    int c = get();
    // False only when no byte at all remains. A last line without a line end is still returned,
    // and a file ending in a line end gives no extra empty line.
    if (c == EOF) {
        return false;
    }
    for (; c != EOF && c != '\n'; c = get()) {
        if (c == '\r') {
            // In "a\rb", the 'b' is put back to start the next line; in "a\r\nb", the LF is
            // consumed. Inserting at the front keeps the order when the byte itself came from
            // held_.
            const int after = get();
            if (after != '\n' && after != EOF) {
                held_.insert(held_.begin(), static_cast<char>(after));
            }
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    return true;
}

}  // namespace fenwarp
