#pragma once
// The clearer's only platform call: empty one folder the platform's way.
#include <string>

// Empties `folder` (relative to the current folder): every entry directly in
// it goes, each sub-folder with its contents; the folder itself stays.
// Returns 0 when that ran through, anything else when it did not.
int clear_folder(const std::string& folder);
