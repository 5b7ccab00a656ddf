#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform.h"
#include "scratch_folder.h"

namespace {

TEST(PutEnvTest, SetsReplacesAndRemoves) {
    EXPECT_EQ(PutEnv("PlatformKey=1"), 0);
    EXPECT_EQ(EnvOf("PlatformKey"), "1");
    EXPECT_EQ(PutEnv("PlatformKey=two words=x"), 0);
    EXPECT_EQ(EnvOf("PlatformKey"), "two words=x");
    EXPECT_EQ(PutEnv("PlatformKey="), 0);
    EXPECT_EQ(EnvOf("PlatformKey"), "<unset>");
    EXPECT_EQ(PutEnv("PlatformKey="), 0);  // removing an unset key is fine
}

TEST(PutEnvTest, RefusesEntriesWithoutAKey) {
    EXPECT_EQ(PutEnv("NoEquals"), -1);
    EXPECT_EQ(EnvOf("NoEquals"), "<unset>");
    EXPECT_EQ(PutEnv("=value"), -1);
}

// First line of the file the call opened, or "<none>".
std::string Opened(FILE* file) {
    if (file == nullptr) {
        return "<none>";
    }
    char line[64] = "";
    if (std::fgets(line, sizeof line, file) == nullptr) {
        line[0] = '\0';
    }
    std::fclose(file);
    return line;
}

TEST(OpenRosterFileTest, ExactNameAndLetterCase) {
    ScratchFolder folder;
    folder.Write("ars.txt", "lower");
    EXPECT_EQ(Opened(OpenRosterFile("ars.txt")), "lower");
    EXPECT_EQ(Opened(OpenRosterFile("ARS.txt")), "lower");
    EXPECT_EQ(Opened(OpenRosterFile("aRs.TXT")), "lower");
    EXPECT_EQ(Opened(OpenRosterFile("ars.tx")), "<none>");
    EXPECT_EQ(Opened(OpenRosterFile("che.txt")), "<none>");
}

TEST(OpenRosterFileTest, FoldersAreNoFiles) {
    ScratchFolder folder;
    std::filesystem::create_directory("liv.txt");
    EXPECT_EQ(Opened(OpenRosterFile("liv.txt")), "<none>");
    EXPECT_EQ(Opened(OpenTextFile("liv.txt")), "<none>");
}

#ifndef _WIN32
TEST(OpenRosterFileTest, ExactNameFirstThenLowestInByteOrder) {
    ScratchFolder folder;
    folder.Write("aRS.txt", "aRS");
    folder.Write("Ars.txt", "Ars");
    folder.Write("ars.TXT", "ars.TXT");
    EXPECT_EQ(Opened(OpenRosterFile("aRS.txt")), "aRS");
    EXPECT_EQ(Opened(OpenRosterFile("ARS.txt")), "Ars");
    std::filesystem::create_directory("ARS.TXT");  // a folder never counts
    EXPECT_EQ(Opened(OpenRosterFile("ars.txt")), "Ars");
}

TEST(OpenRosterFileTest, AnExactNameThatCannotBeOpenedIsNotReplaced) {
    ScratchFolder folder;
    std::filesystem::create_directory("mun.txt");
    folder.Write("MUN.txt", "other");
    EXPECT_EQ(Opened(OpenRosterFile("mun.txt")), "<none>");
    EXPECT_EQ(Opened(OpenRosterFile("Mun.txt")), "other");
}

TEST(OpenRosterFileTest, OnlyTheCurrentFolderIsSearched) {
    ScratchFolder folder;
    std::filesystem::create_directory("sub");
    folder.Write("sub/ars.txt", "sub");
    EXPECT_EQ(Opened(OpenRosterFile("sub/ars.txt")), "sub");
    EXPECT_EQ(Opened(OpenRosterFile("sub/ARS.txt")), "<none>");
    EXPECT_EQ(Opened(OpenRosterFile("SUB/ars.txt")), "<none>");
}
#endif

}  // namespace
