// File-name classification and letter-case helpers of batch mode.
#include <gtest/gtest.h>

#include <string>

#include "batch_names.h"

namespace {

struct NameCase {
    const char* name;
    bool sheet;
    bool roster;
    // In the rows, the code is the first three bytes upper-cased, with é counting as two bytes. It
    // is empty for "ab.txt", and extensions such as ".bak" or ".doc" do not change it.
    const char* code;
};

// One row per folder entry name: is it a sheet, a roster file, its code.
const NameCase kNameCases[] = {
    {"abcsht.txt", true, false, "ABC"},
    {"ABCSHT.TXT", true, false, "ABC"},
    {"AbcSht.Txt", true, false, "ABC"},
    {"sht.txt", true, false, "SHT"},
    {"SHT.TXT", true, false, "SHT"},
    {"abc_2sht.txt", true, false, "ABC"},
    {"12asht.txt", true, false, "12A"},
    {"a bsht.txt", true, false, "A B"},
    {"incorrectsht.txt", true, false, "INC"},
    {"abcsht.txt.bak", false, false, "ABC"},
    {"abcsht.doc", false, false, "ABC"},
    {"abc.txt", false, true, "ABC"},
    {"XYZ.TXT", false, true, "XYZ"},
    {"Abc.Txt", false, true, "ABC"},
    {"new.txt", false, true, "NEW"},
    {"ab.txt", false, false, ""},
    {"abcd.txt", false, false, "ABC"},
    {"ab1.txt", false, false, "AB1"},
    {"a-b.txt", false, false, "A-B"},
    {"a b.txt", false, false, "A B"},
    {"rosters.txt", false, false, "ROS"},
    {"1errors.txt", false, false, "1ER"},
    {"league.dat", false, false, "LEA"},
    {"abc.dat", false, false, "ABC"},
    {"abc", false, false, "ABC"},
    {"\xC3\xA9"
     "ab.txt",
     false, false,
     "\xC3\xA9"
     "A"},
};

// Each row goes through all three functions, and SCOPED_TRACE names the row in any failure
// message.
TEST(BatchNames, ClassifiesFolderEntries) {
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.name);
        // Names come from the folder listing; u8path gives the same on Windows.
        const std::filesystem::path path = std::filesystem::u8path(c.name);
        EXPECT_EQ(IsSheetFile(path), c.sheet);
        EXPECT_EQ(IsExpectedRosterFile(path), c.roster);
        EXPECT_EQ(GetCodeFromPath(path), c.code);
    }
}

// Directory parts never count. A folder named like a sheet does not make the file inside it a
// sheet, and only the last component supplies the code.
TEST(BatchNames, JudgesOnlyTheLastPathComponent) {
    const std::filesystem::path folder = "abcsht.txt";
    EXPECT_FALSE(IsSheetFile(folder / "notes.doc"));
    EXPECT_TRUE(IsSheetFile(std::filesystem::path("x") / "abcsht.txt"));
    EXPECT_TRUE(IsExpectedRosterFile(std::filesystem::path("longfolder") / "xyz.txt"));
    EXPECT_EQ(GetCodeFromPath(std::filesystem::path("zz") / "qrssht.txt"), "QRS");
    // FileNameOf keeps the name's letter case, unlike GetCodeFromPath, which upper-cases it.
    EXPECT_EQ(FileNameOf(std::filesystem::path("zz") / "Qrssht.txt"), "Qrssht.txt");
}

// Only ASCII letters change: the UTF-8 bytes of É and é pass through, as do digits and
// punctuation.
TEST(BatchNames, ChangesCaseOfAsciiLettersOnly) {
    EXPECT_EQ(ToLowerStr("AbC-12_Z\xC3\x89"), "abc-12_z\xC3\x89");
    EXPECT_EQ(ToUpperStr("AbC-12_z\xC3\xA9"), "ABC-12_Z\xC3\xA9");
    EXPECT_EQ(ToLowerStr(""), "");
}

struct SuffixCase {
    const char* text;
    const char* suffix;
    bool ends;
};

// The comparison ignores case on either side. An empty suffix ends any text, even empty text, and
// a trailing blank in the text is not trimmed away.
const SuffixCase kSuffixCases[] = {
    {"abcSHT.TXT", "sht.txt", true},
    {"abcsht.txt", "SHT.TXT", true},
    {"sht.txt", "sht.txt", true},
    {"ht.txt", "sht.txt", false},
    {"", "", true},
    {"abc", "", true},
    {"", "a", false},
    {"abc.txt ", ".txt", false},
    {"abc.tx", ".txt", false},
};

TEST(BatchNames, EndsWithIgnoringCase) {
    for (const SuffixCase& c : kSuffixCases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.suffix);
        EXPECT_EQ(EndsWithInsensitive(c.text, c.suffix), c.ends);
    }
}

}  // namespace
