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
