// The session address of an "open" command: ftp://USER@HOST[:PORT]/
#pragma once
#include <string>

struct FtpAddress {
    std::string user;  // percent-decoded; handed to the library as it is
    std::string host;  // name, IPv4 address or [IPv6] address
    long port = 21;
};

// Splits the address. The user name is everything before the last "@" (so
// it may hold "@", ":" or "/") and is percent-decoded; the host must be a
// plain host name or address, since it goes into the library's URLs.
bool parseFtpAddress(const std::string& url, FtpAddress& out, std::string& error);

// "%XX" with two hex digits becomes that byte; any other "%" stays.
std::string percentDecode(const std::string& text);

// The address for the log, without any secret: ftp://USER@HOST:PORT/
std::string describeAddress(const FtpAddress& address);
