// Folder listings: regular files out of MLSD, names out of NLST.
#include <gtest/gtest.h>

#include "remote_listing.h"

namespace {

using Names = std::vector<std::string>;

TEST(MlsdTest, KeepsOnlyRegularFiles) {
    const std::string listing =
        "type=cdir;perm=el; /pub\r\n"
        "type=pdir;perm=el; ..\r\n"
        "type=dir;modify=20260101000000; arch\r\n"
        "type=file;size=12;modify=20260101000000; ars_sht.txt\r\n"
        "Type=File;Size=1; UPPER.TXT\r\n"
        "size=3;type=file; two  blanks; and semicolons.txt\r\n"
        "type=OS.unix=symlink;size=3; link.txt\r\n"
        "type=filesystem; notreally.txt\r\n"
        "garbage-without-blank\r\n"
        "\r\n"
        "type=file; last-without-crlf.txt";
    EXPECT_EQ(regularFilesFromMlsd(listing),
              (Names{"ars_sht.txt", "UPPER.TXT", "two  blanks; and semicolons.txt",
                     "last-without-crlf.txt"}));
}

TEST(MlsdTest, EmptyListingGivesNothing) {
    EXPECT_TRUE(regularFilesFromMlsd("").empty());
}

TEST(NlstTest, CutsPathsAndDropsDots) {
    EXPECT_EQ(namesFromNlst("a.txt\r\n/pub/b.txt\nsub/c.txt\r\n.\r\n..\r\n\r\nd e.txt"),
              (Names{"a.txt", "b.txt", "c.txt", "d e.txt"}));
}

// vsftpd lists a folder it may not read as the folder's own path.
TEST(NlstTest, TellsAListingOfTheFolderItself) {
    const struct {
        const char* listing;
        const char* folder;
        bool itself;
    } cases[] = {
        {"/pub/FACUP\r\n", "/pub/FACUP", true},
        {"/pub/FACUP/\r\n", "/pub/FACUP/", true},
        {"pub/FACUP\r\n", "/pub/FACUP", true},
        {"/pub/FACUP/a.txt\r\n/pub/FACUP/arch\r\n", "/pub/FACUP", false},
        {"", "/pub/FACUP", false},
        // Bare names never count: a folder may hold one of its own name.
        {"FACUP\r\n", "FACUP", false},
        {"/pub/FACUP\r\n", "/pub/FACUP/FACUP", false},
        {"/\r\n", "/", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nlstNamesFolderItself(c.listing, c.folder), c.itself)
            << c.listing << " of " << c.folder;
    }
}

}  // namespace
