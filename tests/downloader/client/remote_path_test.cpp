// Remote paths: folder and name, mv targets and the URL form.
#include <gtest/gtest.h>

#include "remote_path.h"

namespace {

struct SplitCase {
    const char* path;
    const char* dir;
    const char* name;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

// Every row must also join back to its input, so split and join invert each other here, including
// root and a trailing slash.
TEST_P(SplitTest, SplitsAtLastSlash) {
    const RemotePath path = splitRemotePath(GetParam().path);
    EXPECT_EQ(path.dir, GetParam().dir);
    EXPECT_EQ(path.name, GetParam().name);
    EXPECT_EQ(joinRemotePath(path.dir, path.name), GetParam().path);
}

// A path without a slash has an empty folder. Root keeps / as its folder, so /c.txt splits into /
// and c.txt and joins back without a doubled slash.
INSTANTIATE_TEST_SUITE_P(Paths, SplitTest,
                         ::testing::Values(SplitCase{"/a/b/c.txt", "/a/b", "c.txt"},
                                           SplitCase{"/c.txt", "/", "c.txt"},
                                           SplitCase{"c.txt", "", "c.txt"},
                                           SplitCase{"a/*.txt", "a", "*.txt"},
                                           SplitCase{"/a/", "/a", ""}, SplitCase{"/", "/", ""}));

TEST(RemoteFolderTest, DropsTrailingSlashesKeepsRoot) {
    EXPECT_EQ(remoteFolder("/a/arch/"), "/a/arch");
    EXPECT_EQ(remoteFolder("/a/arch//"), "/a/arch");
    EXPECT_EQ(remoteFolder("/a/arch"), "/a/arch");
    EXPECT_EQ(remoteFolder("/"), "/");
    // Joining onto the root folder must give /x, not //x.
    EXPECT_EQ(joinRemotePath(remoteFolder("/"), "x"), "/x");
}

TEST(UrlPathTest, EncodesEverythingButPlainBytesAndSlashes) {
    // One slash is always put in front, so an absolute path starts with // and a relative one with
    // /. Reserved characters such as ; = % # ? and every byte above 127 become upper-case %XX.
    EXPECT_EQ(urlPathFor("/public_html/x-1.txt"), "//public_html/x-1.txt");
    EXPECT_EQ(urlPathFor("rel/a b.txt"), "/rel/a%20b.txt");
    EXPECT_EQ(urlPathFor("/a;type=a%#?.txt"), "//a%3Btype%3Da%25%23%3F.txt");
    EXPECT_EQ(urlPathFor("/\xc3\xa9"), "//%C3%A9");
}

TEST(ControlCharTest, FindsLineBreaksAndDelete) {
    EXPECT_FALSE(hasControlChar("/a b/\xc3\xa9.txt"));
    EXPECT_TRUE(hasControlChar("a\r\nDELE x"));
    // The string is built with an explicit length so that the NUL byte stays inside it; that NUL
    // counts as a control character.
    EXPECT_TRUE(hasControlChar(std::string("a\0b", 3)));
    EXPECT_TRUE(hasControlChar("a\x7f"));
}

}  // namespace
