// Session addresses of "open": user name, host and port.
#include <gtest/gtest.h>

#include "ftp_address.h"

namespace {

// One row holds a URL and the user, host and port it must split into, with port 21 wherever the
// URL gives none.
struct AddressCase {
    const char* url;
    const char* user;
    const char* host;
    long port;
};

class AddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressTest, Splits) {
    FtpAddress address;
    std::string error;
    // The error text is streamed so that a failing row shows why it was refused.
    ASSERT_TRUE(parseFtpAddress(GetParam().url, address, error)) << error;
    EXPECT_EQ(address.user, GetParam().user);
    EXPECT_EQ(address.host, GetParam().host);
    EXPECT_EQ(address.port, GetParam().port);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, AddressTest,
    ::testing::Values(AddressCase{"ftp://league@ftp.example.org/", "league", "ftp.example.org", 21},
                      AddressCase{"ftp://u@127.0.0.1:2121/", "u", "127.0.0.1", 2121},
                      AddressCase{"ftp://u@127.0.0.1:2121", "u", "127.0.0.1", 2121},
                      AddressCase{"ftp://me@club.org@host/", "me@club.org", "host", 21},
                      AddressCase{"ftp://a/b:c@host/", "a/b:c", "host", 21},
                      AddressCase{"ftp://john%20smith%40x@h/", "john smith@x", "h", 21},
                      AddressCase{"ftp://50%off%2@h/", "50%off%2", "h", 21},
                      AddressCase{"ftp://u@[::1]:990/", "u", "[::1]", 990},
                      AddressCase{"ftp://u@[::1]/", "u", "[::1]", 21}));

TEST(AddressTest, RefusesWhatCannotBeAnAddress) {
    // Each URL breaks one rule. The scheme is wrong, the user or host is missing or empty, or the
    // port is empty, zero, above 65535, not numeric or overflowing. Other rows add a path, query
    // or fragment after the host, an unclosed or empty bracket, or a user that decodes to a line
    // break.
    for (const char* url : {"sftp://u@h/", "ftp://h/", "ftp://@h/", "ftp://u@/", "ftp://u@h:/",
                            "ftp://u@h:0/", "ftp://u@h:65536/", "ftp://u@h:12a/", "ftp://u@h/x/",
                            "ftp://u@h?x/", "ftp://u@h#x/", "ftp://u@[::1/", "ftp://u@[]/",
                            "ftp://u%0D%0APASS x@h/", "ftp://u@h:99999999999999999999/"}) {
        FtpAddress address;
        std::string error;
        EXPECT_FALSE(parseFtpAddress(url, address, error)) << url;
        EXPECT_FALSE(error.empty()) << url;
    }
}

TEST(AddressTest, DescriptionHoldsNoPassword) {
    FtpAddress address;
    std::string error;
    ASSERT_TRUE(parseFtpAddress("ftp://u@h:2121/", address, error));
    // The description is rebuilt from user, host and port alone, which is why no password can
    // appear in it.
    EXPECT_EQ(describeAddress(address), "ftp://u@h:2121/");
}

}  // namespace
