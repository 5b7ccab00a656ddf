// Which names hold the current folder. Links are shown end to end; these
// names reach the current folder or an ancestor without one, so the same
// table holds on Windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "current_folder_guard.h"

namespace fs = std::filesystem;

namespace {

struct GuardCase {
    const char* folder;
    bool holds;
};

// The current folder is root/work, which holds a sub-folder and a file.
class GuardFolders {
protected:
    void MakeFolders() {
        previous_ = fs::current_path();
        root_ =
            fs::temp_directory_path() / ("clearer-guard-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "work" / "sub");
        fs::create_directories(root_ / "other");
        std::ofstream(root_ / "work" / "file.txt") << "x\n";
        fs::current_path(root_ / "work");
    }
    void RemoveFolders() {
        fs::current_path(previous_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path previous_;
    fs::path root_;
};

class CurrentFolderGuard : public GuardFolders, public testing::TestWithParam<GuardCase> {
protected:
    void SetUp() override { MakeFolders(); }
    void TearDown() override { RemoveFolders(); }
};

TEST_P(CurrentFolderGuard, FolderAtOrAboveTheCurrentFolderHoldsIt) {
    EXPECT_EQ(holds_current_folder(GetParam().folder), GetParam().holds) << GetParam().folder;
}

INSTANTIATE_TEST_SUITE_P(Table, CurrentFolderGuard,
                         testing::Values(GuardCase{".", true}, GuardCase{"..", true},
                                         GuardCase{"../..", true}, GuardCase{"sub/..", true},
                                         GuardCase{"../work", true}, GuardCase{"sub", false},
                                         GuardCase{"../other", false}, GuardCase{"missing", false},
                                         GuardCase{"file.txt", false}));

// A folder above the current one that cannot be examined (a folder on the
// way that the user may not search) makes the comparison fail: the guard
// cannot rule the folder out and must refuse it, whichever folder it is.
struct ExamineFailure {
    const char* folder;
    const char* unexaminable;  // relative to the current folder
    bool holds;
};

class GuardThatCannotExamine : public GuardFolders, public testing::TestWithParam<ExamineFailure> {
protected:
    void SetUp() override { MakeFolders(); }
    void TearDown() override { RemoveFolders(); }
};

TEST_P(GuardThatCannotExamine, RefusesWhatItCannotRuleOut) {
    const fs::path unexaminable = GetParam().unexaminable;
    const SameFolderTest failing = [&](const fs::path& a, const fs::path& b, std::error_code& ec) {
        std::error_code ignored;
        if (fs::equivalent(b, unexaminable, ignored)) {
            ec = std::make_error_code(std::errc::permission_denied);
            return false;
        }
        return fs::equivalent(a, b, ec);
    };
    EXPECT_EQ(holds_current_folder(GetParam().folder, failing), GetParam().holds)
        << GetParam().folder << " with " << GetParam().unexaminable << " unexaminable";
}

INSTANTIATE_TEST_SUITE_P(
    Table, GuardThatCannotExamine,
    testing::Values(ExamineFailure{"sub", ".", true}, ExamineFailure{"sub", "..", true},
                    ExamineFailure{"../other", "..", true}, ExamineFailure{"sub", "../..", true},
                    // Nothing to empty: no comparison is needed.
                    ExamineFailure{"missing", ".", false}, ExamineFailure{"file.txt", ".", false}));

}  // namespace
