// Windows: the command interpreter does the work, reached through system().
#include "platform.h"

#include <cstdlib>

#include "delete_command.h"

int clear_folder(const std::string& folder) {
    const std::string command = build_delete_command(folder);
    return std::system(command.c_str());
}
