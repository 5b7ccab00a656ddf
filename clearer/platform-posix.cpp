// POSIX has no Windows command interpreter: the standard library deletes the
// entries itself, with no shell in between.
#include "platform.h"

#include "folder_emptier.h"

int clear_folder(const std::string& folder) {
    return empty_folder(folder, remove_entry_tree);
}
