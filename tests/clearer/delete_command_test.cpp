// The Windows command line is checked here on every build, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "delete_command.h"

namespace {

struct CommandCase {
    const char* folder;
    const char* expected;
};

class DeleteCommand : public testing::TestWithParam<CommandCase> {};

TEST_P(DeleteCommand, IsBuiltExactly) {
    const CommandCase& c = GetParam();
    EXPECT_EQ(build_delete_command(c.folder), c.expected);
}

// Raw strings keep the backslashes and quotes as cmd sees them.
const CommandCase kCommandCases[] = {
    {"Games", R"(cmd /c if exist "Games\*" del /f /q "Games\*" >nul 2>&1 & )"
              R"(if exist "Games" for /d %i in ("Games\*") do rd /s /q "%i" >nul 2>&1)"},
    {"Rosters", R"(cmd /c if exist "Rosters\*" del /f /q "Rosters\*" >nul 2>&1 & )"
                R"(if exist "Rosters" for /d %i in ("Rosters\*") do rd /s /q "%i" >nul 2>&1)"},
    {"Old", R"(cmd /c if exist "Old\*" del /f /q "Old\*" >nul 2>&1 & )"
            R"(if exist "Old" for /d %i in ("Old\*") do rd /s /q "%i" >nul 2>&1)"},
    // The name goes in as written: blanks and letter case kept, nothing escaped.
    {"old games",
     R"(cmd /c if exist "old games\*" del /f /q "old games\*" >nul 2>&1 & )"
     R"(if exist "old games" for /d %i in ("old games\*") do rd /s /q "%i" >nul 2>&1)"},
    {R"(Cup\Games)",
     R"(cmd /c if exist "Cup\Games\*" del /f /q "Cup\Games\*" >nul 2>&1 & )"
     R"(if exist "Cup\Games" for /d %i in ("Cup\Games\*") do rd /s /q "%i" >nul 2>&1)"},
};

INSTANTIATE_TEST_SUITE_P(Folders, DeleteCommand, testing::ValuesIn(kCommandCases));

}  // namespace
