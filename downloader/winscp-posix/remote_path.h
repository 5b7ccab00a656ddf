// Server-side paths as the script names them, and their URL form.
#pragma once
#include <string>

struct RemotePath {
    std::string dir;   // folder part: "" (login folder), "/" or "/a/b" without trailing slash
    std::string name;  // last component; may be a mask
};

// Splits at the last "/". "/a/b.txt" -> {"/a", "b.txt"}, "b.txt" -> {"", "b.txt"},
// "/b.txt" -> {"/", "b.txt"}, "/a/" -> {"/a", ""}.
RemotePath splitRemotePath(const std::string& path);

// Joins a folder as splitRemotePath gives it with a name.
std::string joinRemotePath(const std::string& dir, const std::string& name);

// The folder named by an mv target: trailing slashes dropped, "/" kept.
std::string remoteFolder(const std::string& target);

// True when the text holds a byte below 0x20 or 0x7f: such a name could end
// an FTP command early and smuggle in another.
bool hasControlChar(const std::string& text);

// The path part of a URL for the remote path: "/" + the path with every byte
// but unreserved ones and "/" percent-encoded, so ";", "#", "?", "%" and
// blanks reach the server as they are. An absolute path gives "//...".
std::string urlPathFor(const std::string& remotePath);
