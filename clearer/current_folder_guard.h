#pragma once
// The one folder skellit must never empty: the folder it stands in.
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

// Whether two paths name the same folder; trouble examining either one is
// reported through the error code. std::filesystem::equivalent in the real run.
using SameFolderTest = std::function<bool(const std::filesystem::path&,
                                          const std::filesystem::path&, std::error_code&)>;

// Whether `folder` (relative to the current folder) may be the current folder
// or one of its ancestors, as a symbolic link or a junction can make it.
// Emptying such a folder would delete the league's own files and the working
// folders with the current folder. False when `folder` is missing or no
// folder; true whenever a path involved cannot be examined, since a folder
// that cannot be told apart from the current one must not be emptied.
bool holds_current_folder(const std::string& folder);
bool holds_current_folder(const std::string& folder, const SameFolderTest& same_folder);
