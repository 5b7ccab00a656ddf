// Folder listings as the server sends them.
#pragma once
#include <string>
#include <vector>

// Names of the regular files in an MLSD listing ("type=file"); folders,
// links and other entries are left out.
std::vector<std::string> regularFilesFromMlsd(const std::string& listing);

// Names of an NLST listing, each cut to its last path component; "." and
// ".." are left out. Folders cannot be told apart here.
std::vector<std::string> namesFromNlst(const std::string& listing);

// Whether an NLST listing of folder names the folder itself: vsftpd answers
// NLST of a folder it may enter but not read so, with a success reply, as
// though the path were a file. Only lines that are paths count, so a server
// that lists bare names never matches.
bool nlstNamesFolderItself(const std::string& listing, const std::string& folder);
