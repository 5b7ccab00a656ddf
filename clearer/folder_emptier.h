#pragma once
// Empties a folder with the standard library alone, no shell. The remover of
// one entry is a parameter so a failing removal can be shown in tests.
#include <filesystem>
#include <functional>
#include <system_error>

// Removes one entry; reports trouble through the error code.
using EntryRemover = std::function<void(const std::filesystem::path&, std::error_code&)>;

// Removes an entry without following links: a real sub-folder goes with
// everything in it, anything else (files, links of any kind) by itself.
void remove_entry_tree(const std::filesystem::path& entry, std::error_code& ec);

// Hands every entry directly in `folder` to `remove_entry`; the folder
// itself stays. A missing folder, or a name that is no folder, has nothing
// to clear and gives 0. Gives 1 when the folder could not be read or any
// entry could not be removed; the other entries are removed all the same.
int empty_folder(const std::filesystem::path& folder, const EntryRemover& remove_entry);
