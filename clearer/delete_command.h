#pragma once
// The command line that empties one folder through the Windows command
// interpreter. Pure text, so every build can check it.
#include <string>

// Deletes every file directly in `folder`, then removes each of its
// sub-folders with their contents; the folder itself stays.
std::string build_delete_command(const std::string& folder);
