// The server's reply lines as messages quote them: one line, bounded, and
// never the password.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "server_reply.h"

namespace {

// name labels the row in test output, and password is the text that must be masked wherever it
// appears.
struct ShownCase {
    const char* name;
    std::string raw;
    std::string password;
    std::string shown;
};

class ShownReplyTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownReplyTest, IsOneSafeLine) {
    EXPECT_EQ(shownReplyLine(GetParam().raw, GetParam().password), GetParam().shown);
}

// Exactly the limit in length, so it passes uncut, while two more bytes push it over.
const std::string kLong(kMaxShownReply, 'x');

// The trailing CR LF is dropped, and each control byte, tab, ESC and DEL alike, becomes one space.
// Every occurrence of the password becomes ***, even a password of one star, while an empty
// password masks nothing. Past the limit the text is cut and ... appended.
INSTANTIATE_TEST_SUITE_P(
    Replies, ShownReplyTest,
    ::testing::Values(
        ShownCase{"plain", "550 Failed to open file.\r\n", "pw", "550 Failed to open file."},
        ShownCase{"no_line_end", "530 Login incorrect.", "pw", "530 Login incorrect."},
        ShownCase{"control_chars", "550 a\tb\x1b[2Jc\x7f", "pw", "550 a b [2Jc "},
        ShownCase{"password_echoed", "530 bad password s3cr3t; s3cr3t again", "s3cr3t",
                  "530 bad password ***; *** again"},
        ShownCase{"password_like_stars", "530 * and *", "*", "530 *** and ***"},
        ShownCase{"no_password", "331 Password required for x", "", "331 Password required for x"},
        ShownCase{"at_the_limit", kLong, "pw", kLong},
        ShownCase{"cut", kLong + "yz", "pw", kLong + "..."},
        // A two-byte character across the limit is dropped whole.
        ShownCase{"cut_at_character", std::string(kMaxShownReply - 1, 'x') + "\xc3\xa9z", "pw",
                  std::string(kMaxShownReply - 1, 'x') + "..."}),
    [](const ::testing::TestParamInfo<ShownCase>& param) { return param.param.name; });

// lastLineOf takes a buffer and its length. A reply without a line end is its own last line, and
// text holding only line ends gives an empty string.
TEST(LastLineTest, TakesTheLastNonEmptyLine) {
    const char* reply = "230-Welcome\r\n230 Login successful.\r\n";
    EXPECT_EQ(lastLineOf(reply, std::strlen(reply)), "230 Login successful.");
    EXPECT_EQ(lastLineOf("550 x", 5), "550 x");
    EXPECT_EQ(lastLineOf("\r\n\r\n", 4), "");
    EXPECT_EQ(lastLineOf("", 0), "");
}

}  // namespace
