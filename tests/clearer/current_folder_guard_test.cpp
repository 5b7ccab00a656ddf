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

class CurrentFolderGuard : public testing::TestWithParam<GuardCase> {
protected:
    // The current folder is root/work, which holds a sub-folder and a file.
    void SetUp() override {
        previous_ = fs::current_path();
        root_ =
            fs::temp_directory_path() / ("clearer-guard-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "work" / "sub");
        fs::create_directories(root_ / "other");
        std::ofstream(root_ / "work" / "file.txt") << "x\n";
        fs::current_path(root_ / "work");
    }
    void TearDown() override {
        fs::current_path(previous_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

private:
    fs::path previous_;
    fs::path root_;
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

}  // namespace
