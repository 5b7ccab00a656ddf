// Path settings, the file test and where the client is looked for.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "paths.h"
#include "platform.h"
#include "test_support.h"

namespace fenwarp {
namespace {

namespace fs = std::filesystem;
using fenwarp_test::ScopedCurrentPath;
using fenwarp_test::ScopedEnv;
using fenwarp_test::TempFolder;
using fenwarp_test::writeFile;

// An executable's folder, two Program Files folders and a current folder,
// all inside one temporary folder; the Program Files variables point at
// the two folders unless a test changes them.
class ClientSearch : public ::testing::Test {
protected:
    TempFolder root;
    const fs::path exeDir = root.path() / "FACUP";
    const fs::path programFiles = root.path() / "pf";
    const fs::path programFilesX86 = root.path() / "pf86";
    const fs::path elsewhere = root.path() / "elsewhere";
    ScopedEnv pf{"ProgramFiles", pathToUtf8(programFiles)};
    ScopedEnv pf86{"ProgramFiles(x86)", pathToUtf8(programFilesX86)};

    void SetUp() override {
        fs::create_directories(exeDir);
        fs::create_directories(elsewhere);
    }
};

TEST_F(ClientSearch, CandidatesInOrder) {
    Config config;
    config.winscpCom = pathToUtf8(root.path() / "tools" / "client.com");
    const std::vector<fs::path> places = {
        root.path() / "tools" / "client.com",
        exeDir / "WinSCP" / "WinSCP.com",
        exeDir / "WinSCP.com",
        programFiles / "WinSCP" / "WinSCP.com",
        programFilesX86 / "WinSCP" / "WinSCP.com",
    };
    // Fill the places from the last to the first: each time the newly
    // filled one must win over all those behind it.
    for (std::size_t i = places.size(); i-- > 0;) {
        writeFile(places[i], "client");
        EXPECT_EQ(findWinSCPCom(exeDir, config), std::optional<fs::path>(places[i])) << i;
    }
}

TEST_F(ClientSearch, NothingFound) {
    EXPECT_EQ(findWinSCPCom(exeDir, Config()), std::nullopt);
}

TEST_F(ClientSearch, ProgramFilesUnsetOrEmptyIsNoCandidate) {
    // A client under WinSCP in the current folder must not be picked up
    // through an empty variable.
    writeFile(elsewhere / "WinSCP" / "WinSCP.com", "client");
    writeFile(programFiles / "WinSCP" / "WinSCP.com", "client");
    ScopedCurrentPath cwd(elsewhere);
    {
        ScopedEnv unset("ProgramFiles", std::nullopt);
        ScopedEnv empty("ProgramFiles(x86)", std::string());
        EXPECT_EQ(findWinSCPCom(exeDir, Config()), std::nullopt);
    }
    EXPECT_EQ(findWinSCPCom(exeDir, Config()),
              std::optional<fs::path>(programFiles / "WinSCP" / "WinSCP.com"));
}

TEST_F(ClientSearch, RelativeSettingIsTakenFromTheExecutablesFolder) {
    writeFile(exeDir / "tools" / "client.com", "client");
    writeFile(elsewhere / "tools" / "other.com", "client");
    ScopedCurrentPath cwd(elsewhere);
    Config config;
    config.winscpCom = "tools/client.com";
    EXPECT_EQ(findWinSCPCom(exeDir, config), std::optional<fs::path>(exeDir / "tools/client.com"));
    // Present only in the current folder: not found there.
    config.winscpCom = "tools/other.com";
    EXPECT_EQ(findWinSCPCom(exeDir, config), std::nullopt);
}

TEST_F(ClientSearch, SettingNamingAFolderOrNothingFallsBack) {
    writeFile(exeDir / "WinSCP.com", "client");
    fs::create_directories(exeDir / "clientdir");
    Config config;
    for (const char* setting : {"clientdir", "missing.com", "WinSCP"}) {
        config.winscpCom = setting;
        EXPECT_EQ(findWinSCPCom(exeDir, config), std::optional<fs::path>(exeDir / "WinSCP.com"))
            << setting;
    }
}

TEST_F(ClientSearch, PathIsReturnedAsBuilt) {
    writeFile(exeDir / "WinSCP.com", "client");
    fs::create_directories(exeDir / "sub");
    Config config;
    config.winscpCom = "sub/../WinSCP.com";
    EXPECT_EQ(findWinSCPCom(exeDir, config), std::optional<fs::path>(exeDir / "sub/../WinSCP.com"));
}

TEST(FileExists, OnlyRegularFiles) {
    TempFolder dir;
    writeFile(dir.path() / "file", "x");
    EXPECT_TRUE(fileExists(dir.path() / "file"));
    EXPECT_FALSE(fileExists(dir.path()));
    EXPECT_FALSE(fileExists(dir.path() / "missing"));
    EXPECT_FALSE(fileExists(dir.path() / "file" / "below"));
    EXPECT_FALSE(fileExists(fs::path()));
}

#ifndef _WIN32
TEST(FileExists, FollowsLinks) {
    TempFolder dir;
    writeFile(dir.path() / "file", "x");
    fs::create_symlink(dir.path() / "file", dir.path() / "link");
    fs::create_symlink(dir.path() / "gone", dir.path() / "dangling");
    fs::create_directory_symlink(dir.path(), dir.path() / "dirlink");
    EXPECT_TRUE(fileExists(dir.path() / "link"));
    EXPECT_FALSE(fileExists(dir.path() / "dangling"));
    EXPECT_FALSE(fileExists(dir.path() / "dirlink"));
}
#endif

TEST(Utf8ToWide, ConvertsToTheNativeForm) {
    EXPECT_TRUE(utf8ToWide("").empty());
    EXPECT_EQ(fs::path(utf8ToWide("Z\xC3\xBCrich/\xE2\x82\xAC")),
              fs::u8path("Z\xC3\xBCrich/\xE2\x82\xAC"));
    EXPECT_EQ(fs::path(utf8ToWide(std::string("ab\0cd", 5))), fs::path("ab"));
}

TEST(ResolvePathSetting, RelativeJoinsTheExecutablesFolder) {
    TempFolder dir;
    const fs::path exeDir = dir.path() / "FACUP";
    EXPECT_EQ(resolvePathSetting(exeDir, "clubs.txt"), exeDir / "clubs.txt");
    EXPECT_EQ(resolvePathSetting(exeDir, "../lists/clubs.txt"),
              exeDir / ".." / "lists" / "clubs.txt");
    const std::string absolute = pathToUtf8(dir.path() / "abs.txt");
    EXPECT_EQ(resolvePathSetting(exeDir, absolute), dir.path() / "abs.txt");
    // An empty setting is the folder itself, by the path-append rule.
    EXPECT_EQ(resolvePathSetting(exeDir, ""), exeDir / "");
}

#ifdef _WIN32
TEST(ResolvePathSetting, WindowsDriveAndRootRules) {
    const fs::path exeDir = L"C:\\cups\\FACUP";
    // A root folder without a drive keeps the drive of the executable's folder.
    EXPECT_EQ(resolvePathSetting(exeDir, "\\tools\\WinSCP.com"),
              fs::path(L"C:\\tools\\WinSCP.com"));
    // Another drive without a root folder replaces the executable's folder.
    EXPECT_EQ(resolvePathSetting(exeDir, "D:WinSCP.com"), fs::path(L"D:WinSCP.com"));
    EXPECT_EQ(resolvePathSetting(exeDir, "D:\\x\\WinSCP.com"), fs::path(L"D:\\x\\WinSCP.com"));
}
#endif

}  // namespace
}  // namespace fenwarp
