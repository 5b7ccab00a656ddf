#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform.h"
#include "scratch_folder.h"

namespace {

TEST(PutEnvTest, SetsReplacesAndRemoves) {
    EXPECT_EQ(PutEnv("PlatformKey=1"), 0);
    EXPECT_EQ(EnvOf("PlatformKey"), "1");
    // Only the first '=' splits key from value; later ones and blanks stay in the value.
    EXPECT_EQ(PutEnv("PlatformKey=two words=x"), 0);
    EXPECT_EQ(EnvOf("PlatformKey"), "two words=x");
    // An empty value removes the key rather than storing an empty string.
    EXPECT_EQ(PutEnv("PlatformKey="), 0);
    EXPECT_EQ(EnvOf("PlatformKey"), "<unset>");
    EXPECT_EQ(PutEnv("PlatformKey="), 0);  // removing an unset key is fine
}

TEST(PutEnvTest, RefusesEntriesWithoutAKey) {
    // Without an '=' there is no key, so -1 comes back and no variable of that name appears.
    EXPECT_EQ(PutEnv("NoEquals"), -1);
    EXPECT_EQ(EnvOf("NoEquals"), "<unset>");
    // A leading '=' leaves the key empty, which is refused the same way.
    EXPECT_EQ(PutEnv("=value"), -1);
}

// First line of the file the call opened, or "<none>".
std::string Opened(FILE* file) {
    if (file == nullptr) {
        return "<none>";
    }
    char line[64] = "";
    if (std::fgets(line, sizeof line, file) == nullptr) {
        // On a read error fgets may leave the buffer indeterminate, so the result is reset to
        // empty.
        line[0] = '\0';
    }
    std::fclose(file);
    // The file is always closed here, so each lookup's stream is released. The result holds at
    // most 63 characters of the first line.
    return line;
}

TEST(OpenTextFileTest, TellsTheSizeOfTheFile) {
    ScratchFolder folder;
    folder.Write("ars.txt",
                 "ars\x1A"
                 "after the text");
    // Starting at -1 makes a call that never stores the size fail the check.
    long long size = -1;
    FILE* file = OpenTextFile("ars.txt", &size);
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // 3 + 1 + 14 = 18: the size counts every byte on disk, including those after the fourth.
    EXPECT_EQ(size, 18);
}

TEST(OpenRosterFileTest, ExactNameAndLetterCase) {
    ScratchFolder folder;
    folder.Write("ars.txt", "lower");
    // The lookup ignores letter case in both name and extension, but any other difference means no
    // file.
    EXPECT_EQ(Opened(OpenRosterFile("ars.txt")), "lower");
    EXPECT_EQ(Opened(OpenRosterFile("ARS.txt")), "lower");
    EXPECT_EQ(Opened(OpenRosterFile("aRs.TXT")), "lower");
    EXPECT_EQ(Opened(OpenRosterFile("ars.tx")), "<none>");
    EXPECT_EQ(Opened(OpenRosterFile("che.txt")), "<none>");
}

TEST(OpenRosterFileTest, FoldersAreNoFiles) {
    ScratchFolder folder;
    // A folder carrying a file's name must not be opened by either call.
    std::filesystem::create_directory("liv.txt");
    EXPECT_EQ(Opened(OpenRosterFile("liv.txt")), "<none>");
    EXPECT_EQ(Opened(OpenTextFile("liv.txt")), "<none>");
}

#ifndef _WIN32
// Among several case-blind matches an exact match wins; otherwise the lowest name in byte order
// wins. "Ars.txt" beats "aRS.txt" because 'A' comes before 'a'.
TEST(OpenRosterFileTest, ExactNameFirstThenLowestInByteOrder) {
    ScratchFolder folder;
    folder.Write("aRS.txt", "aRS");
    folder.Write("Ars.txt", "Ars");
    folder.Write("ars.TXT", "ars.TXT");
    EXPECT_EQ(Opened(OpenRosterFile("aRS.txt")), "aRS");
    EXPECT_EQ(Opened(OpenRosterFile("ARS.txt")), "Ars");
    // "ARS.TXT" sorts before "Ars.txt" in byte order, since 'R' comes before 'r', so only its
    // being a folder keeps it out.
    std::filesystem::create_directory("ARS.TXT");  // a folder never counts
    EXPECT_EQ(Opened(OpenRosterFile("ars.txt")), "Ars");
}

// An exact name that exists but cannot be opened, here a folder, gives no file instead of a
// case-blind fallback. Asking for another spelling still finds "MUN.txt".
TEST(OpenRosterFileTest, AnExactNameThatCannotBeOpenedIsNotReplaced) {
    ScratchFolder folder;
    std::filesystem::create_directory("mun.txt");
    folder.Write("MUN.txt", "other");
    EXPECT_EQ(Opened(OpenRosterFile("mun.txt")), "<none>");
    EXPECT_EQ(Opened(OpenRosterFile("Mun.txt")), "other");
}

// Case-blind search runs only in the current folder: a name with a folder part opens only when
// spelled exactly.
TEST(OpenRosterFileTest, OnlyTheCurrentFolderIsSearched) {
    ScratchFolder folder;
    std::filesystem::create_directory("sub");
    folder.Write("sub/ars.txt", "sub");
    EXPECT_EQ(Opened(OpenRosterFile("sub/ars.txt")), "sub");
    EXPECT_EQ(Opened(OpenRosterFile("sub/ARS.txt")), "<none>");
    EXPECT_EQ(Opened(OpenRosterFile("SUB/ars.txt")), "<none>");
}
#endif

// Writes text to a temporary file, reads it back and closes the file.
std::string RoundTrip(FILE* file, const std::string& text) {
    if (file == nullptr) {
        return "<none>";
    }
    std::fputs(text.c_str(), file);
    // Rewinding lets the same update stream read back what was just written.
    std::rewind(file);
    return Opened(file);
}

TEST(TemporaryFileTest, ReadsBackWhatWasWritten) {
    EXPECT_EQ(RoundTrip(OpenTemporaryFile(), "captured\n"), "captured\n");
}

#ifdef _WIN32
// Points the user's temp folder (TMP, which GetTempPathW reads first) at a
// folder for one test.
class UserTempFolder {
public:
    // GetEnvironmentVariableW returns 0 when TMP is unset, the length without terminator when it
    // fits, and the size needed when it does not. Only a value that fit is kept for restoring.
    explicit UserTempFolder(const std::filesystem::path& folder) {
        wchar_t old[MAX_PATH + 1];
        const DWORD length = GetEnvironmentVariableW(L"TMP", old, MAX_PATH + 1);
        hadTmp_ = length > 0 && length <= MAX_PATH;
        if (hadTmp_) {
            oldTmp_ = old;
        }
        SetEnvironmentVariableW(L"TMP", folder.wstring().c_str());
    }
    // A null value deletes TMP, so a TMP that was unset before the test is unset again after it.
    ~UserTempFolder() { SetEnvironmentVariableW(L"TMP", hadTmp_ ? oldTmp_.c_str() : nullptr); }
    UserTempFolder(const UserTempFolder&) = delete;
    UserTempFolder& operator=(const UserTempFolder&) = delete;

private:
    bool hadTmp_ = false;
    std::wstring oldTmp_;
};

// directory_iterator throws if the folder is missing, so callers pass only folders that exist.
size_t EntriesIn(const std::filesystem::path& folder) {
    size_t count = 0;
    for (auto it = std::filesystem::directory_iterator(folder);
         it != std::filesystem::directory_iterator(); ++it) {
        ++count;
    }
    return count;
}

// The stand-in for a tmpfile that the root folder of the drive refuses.
TEST(TemporaryFileTest, UserTempFileIsGoneOnceClosed) {
    ScratchFolder scratch;
    const std::filesystem::path temp = std::filesystem::current_path() / "temp";
    std::filesystem::create_directory(temp);
    UserTempFolder userTemp(temp);

    FILE* file = OpenTemporaryFileInUserTemp();
    ASSERT_NE(file, nullptr);
    // One entry while open shows the file sits in the folder TMP names; none after RoundTrip
    // closes it shows it is removed on close.
    EXPECT_EQ(EntriesIn(temp), 1u);
    EXPECT_EQ(RoundTrip(file, "line one\n"), "line one\n");
    EXPECT_EQ(EntriesIn(temp), 0u);
}

TEST(TemporaryFileTest, UserTempFileInAMissingFolderIsNone) {
    ScratchFolder scratch;
    const std::filesystem::path missing = std::filesystem::current_path() / "missing";
    UserTempFolder userTemp(missing);

    // The call must give null and create neither the missing folder nor any file in the current
    // one.
    EXPECT_EQ(OpenTemporaryFileInUserTemp(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(EntriesIn(std::filesystem::current_path()), 0u);
}
#endif

// A folder entry's name and what fopen gets for it on Windows with the
// western ANSI code page; POSIX hands the bytes on unchanged.
struct NarrowNameCase {
    const char* utf8;
    const char* cp1252;
};

// Characters outside the code page become '?', and the row beyond 16 bits gives two of them, one
// per UTF-16 unit. The empty name maps to the empty name.
const NarrowNameCase kNarrowNameCases[] = {
    {"abcsht.txt", "abcsht.txt"},
    {"a bsht.txt", "a bsht.txt"},
    {"\xC3\xA9misht.txt", "\xE9misht.txt"},  // e-acute
    {"\xE2\x82\xAC"
     "sht.txt",
     "\x80sht.txt"},                  // euro sign
    {"\xCF\x89sht.txt", "?sht.txt"},  // omega: not in the code page
    {"\xC4\x81"
     "bcsht.txt",
     "?bcsht.txt"},                            // a-macron: never a plain "a"
    {"\xF0\x9F\x98\x80sht.txt", "??sht.txt"},  // beyond 16 bits
    {"", ""},
};

TEST(NarrowFileNameTest, GivesTheFormThatFopenTakes) {
#ifdef _WIN32
    // The rows hold exact bytes for code page 1252, so on any other code page the test would only
    // fail, and it is skipped instead.
    if (GetACP() != 1252) {
        GTEST_SKIP() << "the rows are written for the ANSI code page 1252, this one is "
                     << GetACP();
    }
#endif
    for (const NarrowNameCase& c : kNarrowNameCases) {
        SCOPED_TRACE(c.utf8);
#ifdef _WIN32
        EXPECT_EQ(NarrowFileName(c.utf8), c.cp1252);
#else
        EXPECT_EQ(NarrowFileName(c.utf8), c.utf8);
#endif
    }
}

}  // namespace
