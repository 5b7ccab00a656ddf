// The server's reply lines as the client's messages quote them.
#pragma once
#include <cstddef>
#include <string>

// Bytes of a reply line that a message quotes at most.
constexpr std::size_t kMaxShownReply = 200;

// One reply line fit for a one-line message and the log: the line end
// dropped, other control characters shown as blanks, the password (should a
// server ever echo it) as "***", and cut to kMaxShownReply bytes at a
// character boundary, "..." marking the cut.
std::string shownReplyLine(const std::string& raw, const std::string& password);

// The last non-empty line of what the server sent in one piece.
std::string lastLineOf(const char* data, std::size_t size);
