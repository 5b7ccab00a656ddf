// Competition detection, the target folder and folder creation.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "paths.h"
#include "startup.h"
#include "test_support.h"

namespace fenwarp {
namespace {

namespace fs = std::filesystem;
using fenwarp_test::TempFolder;
using fenwarp_test::writeFile;

// One row of the detection table. exeDir is joined under /league. The program name "fenwarp" is
// put before args, so argc counts it.
struct DetectCase {
    const char* exeDir;
    std::vector<const char*> args;  // after the program name
    const char* expected;           // nullptr: none
};

// Per the rows: a non-empty first argument is trimmed and lowercased, and it wins over the
// folders. The argument "test" and an empty argument fall back to the folders. Only the first
// argument counts, so {"VASE", "cl"} gives vase. Then the folder's own name is tried, then its
// parent's: "GVK/CL" gives cl, and "VASE/bin" gives vase.
TEST(DetectCompetition, ArgumentThenFolderThenParent) {
    const fs::path root = fs::path("/") / "league";
    const std::vector<DetectCase> cases = {
        {"cups/FACUP", {}, "facup"},
        {"cups/FaCup", {"test"}, "facup"},
        {"cups/FACUP", {" \tHnq \r\n"}, "hnq"},
        {"cups/FACUP", {"vase"}, "vase"},
        {"cups/FACUP", {"VASE", "cl"}, "vase"},
        {"cups/FACUP", {"", "cl"}, "facup"},
        {"VASE/bin", {}, "vase"},
        {"GVK/CL", {}, "cl"},
        {"tools/bin", {"e fl cup"}, nullptr},
        {"tools/bin", {}, nullptr},
        {"tools/bin", {"eflcup"}, "eflcup"},
        {"cups/ facup", {}, nullptr},  // folder names are not trimmed
        {"FACUP/bin/x", {}, nullptr},  // only two levels count
        {"cups/FACUP.old", {}, nullptr},
    };
    for (const DetectCase& c : cases) {
        std::vector<const char*> argv = {"fenwarp"};
        // This builds argc and argv the way main receives them.
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const std::optional<CompetitionInfo> found =
            detectCompetition(root / c.exeDir, static_cast<int>(argv.size()), argv.data());
        if (c.expected == nullptr) {
            EXPECT_FALSE(found) << c.exeDir << " gave " << (found ? found->lower : "");
        } else {
            // ASSERT stops the whole test at the first row with no result, so the rows after it
            // are not checked.
            ASSERT_TRUE(found) << c.exeDir;
            EXPECT_EQ(found->lower, c.expected) << c.exeDir;
        }
    }
}

TEST(DetectCompetition, RootFolderHasNoName) {
    const char* argv[] = {"fenwarp"};
    // A root path has neither a name nor a parent name to take a competition from.
    EXPECT_FALSE(detectCompetition(fs::current_path().root_path(), 1, argv));
}

TEST(EnsureDir, CreatesMissingParentsAndAcceptsExisting) {
    TempFolder dir;
    const fs::path deep = dir.path() / "a" / "b" / "c";
    // Three things are checked: every missing level is created, an existing folder is no error,
    // and a trailing separator ("d/") is accepted.
    ensureDir(deep);
    EXPECT_TRUE(fs::is_directory(deep));
    ensureDir(deep);
    ensureDir(dir.path() / "a" / "b" / "d" / "");
    EXPECT_TRUE(fs::is_directory(dir.path() / "a" / "b" / "d"));
}

TEST(EnsureDir, FileInTheWayRaises) {
    TempFolder dir;
    writeFile(dir.path() / "file", "x");
    // Both a path that is itself a file and a path under a file must throw runtime_error, with the
    // message built from pathToUtf8.
    for (const fs::path& path : {dir.path() / "file", dir.path() / "file" / "sub"}) {
        try {
            ensureDir(path);
            FAIL() << "no error for " << path;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "Failed to create directory: " + pathToUtf8(path));
        }
    }
}

TEST(TargetFolder, EmptyRelativeAndAbsolute) {
    TempFolder dir;
    const fs::path exeDir = dir.path() / "FACUP";
    Config config;
    // An empty targetDir gives exeDir itself, a relative one is joined onto exeDir, and an
    // absolute one is used as it stands.
    EXPECT_EQ(targetFolder(exeDir, config), exeDir);
    config.targetDir = "downloads";
    EXPECT_EQ(targetFolder(exeDir, config), exeDir / "downloads");
    config.targetDir = pathToUtf8(dir.path() / "elsewhere");
    EXPECT_EQ(targetFolder(exeDir, config), dir.path() / "elsewhere");
}

}  // namespace
}  // namespace fenwarp
