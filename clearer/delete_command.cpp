#include "delete_command.h"

std::string build_delete_command(const std::string& folder) {
    // Two commands joined by one "&", so the sub-folder loop runs whatever
    // del gave. Each is guarded by "if exist", so a missing folder is no
    // error. The folder name goes in exactly as written.
    std::string cmd;
    cmd += "cmd /c ";
    cmd += "if exist \"";
    cmd += folder;
    cmd += "\\*\" del /f /q \"";
    cmd += folder;
    cmd += "\\*\" >nul 2>&1 & ";
    cmd += "if exist \"";
    cmd += folder;
    cmd += "\" for /d %i in (\"";
    cmd += folder;
    cmd += "\\*\") do rd /s /q \"%i\" >nul 2>&1";
    return cmd;
}
