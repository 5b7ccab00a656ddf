#pragma once
// The one folder skellit must never empty: the folder it stands in.
#include <string>

// Whether `folder` (relative to the current folder) is the current folder or
// one of its ancestors, as a symbolic link or a junction can make it. Emptying
// such a folder would delete the league's own files and the working folders
// with the current folder. False when `folder` does not exist.
bool holds_current_folder(const std::string& folder);
