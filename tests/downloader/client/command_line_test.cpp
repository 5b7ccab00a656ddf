// The client's command line: the three switches fenwarp passes.
#include <gtest/gtest.h>

#include "command_line.h"

namespace {

// Puts a program name in front as the first argument, so each test lists only its switches while
// the count given to parseClientArgs still includes that name.
bool parse(std::vector<const char*> args, ClientArgs& out, std::string& error) {
    args.insert(args.begin(), "WinSCP.com");
    return parseClientArgs(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(CommandLineTest, TakesTheSwitchesFenwarpPasses) {
    ClientArgs args;
    std::string error;
    ASSERT_TRUE(
        parse({"/ini=nul", "/log=/t/_runtime/logs/a b.log", "/script=/t/s.txt"}, args, error));
    EXPECT_EQ(args.logPath, "/t/_runtime/logs/a b.log");
    EXPECT_EQ(args.scriptPath, "/t/s.txt");
}

TEST(CommandLineTest, TakesQuotedValuesAndAnyCase) {
    ClientArgs args;
    std::string error;
    // Switch names match in any letter case, and a value wrapped in double quotes comes back
    // without them.
    ASSERT_TRUE(parse({"/INI=nul", "/Log=\"/l.log\"", "/script=\"/s.txt\""}, args, error));
    EXPECT_EQ(args.logPath, "/l.log");
    EXPECT_EQ(args.scriptPath, "/s.txt");
}

TEST(CommandLineTest, LogIsOptionalScriptIsNot) {
    ClientArgs args;
    std::string error;
    EXPECT_TRUE(parse({"/script=s.txt"}, args, error));
    EXPECT_TRUE(args.logPath.empty());
    // A log without a script fails, as does an empty list, and that last failure must leave a
    // message in error.
    EXPECT_FALSE(parse({"/ini=nul", "/log=x.log"}, args, error));
    EXPECT_FALSE(parse({}, args, error));
    EXPECT_FALSE(error.empty());
}

TEST(CommandLineTest, RefusesOtherArguments) {
    for (const char* arg :
         {"/command", "script.txt", "/script=", "/log=", "/rawconfig=x", "-script=x"}) {
        ClientArgs args;
        std::string error;
        // Each argument follows a valid script switch, so the refusal comes from that argument
        // alone: a switch with no value, a bare word, an unknown switch, or a dash where a slash
        // belongs.
        EXPECT_FALSE(parse({"/script=s.txt", arg}, args, error)) << arg;
    }
}

}  // namespace
