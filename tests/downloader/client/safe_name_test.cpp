// Names from the server that may and may not become local file names.
#include <gtest/gtest.h>

#include "safe_name.h"

namespace {

TEST(SafeNameTest, AcceptsPlainNames) {
    for (const char* name : {"ars.txt", "ARS_sht.TXT", "a..b.txt", "...", ".hidden",
                             "we ird;%#?.txt", "\xc3\xa9quipe.txt", "-rf"}) {
        EXPECT_TRUE(isSafeLocalName(name)) << name;
    }
}

TEST(SafeNameTest, RefusesNamesThatLeaveTheFolderOrBreakLines) {
    const std::string refused[] = {
        "",        ".",  "..",       "../x.txt", "..\\x.txt", "a/b.txt",   "a\\b.txt",
        "C:x.txt", "c:", "a\nb.txt", "a\rb.txt", "a\tb.txt",  "a\x7f.txt", std::string("a\0b", 3)};
    for (const std::string& name : refused) EXPECT_FALSE(isSafeLocalName(name)) << name;
}

}  // namespace
