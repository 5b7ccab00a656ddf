// The POSIX way of emptying a folder: what goes, what stays, and which value
// the report gets when an entry cannot be removed.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "folder_emptier.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary root with a random number in its name. TearDown removes the
// root through an error_code, so a failed removal does not throw.
class FolderEmptier : public testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("clearer-test-" + std::to_string(rd()));
        fs::create_directories(root_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Creates any missing parent folders, then a one-byte file.
    static void touch(const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }

    // Names are sorted because the directory's listing order is unspecified.
    static std::vector<std::string> names_in(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
};

TEST_F(FolderEmptier, MissingFolderHasNothingToClear) {
    // A missing folder counts as nothing to clear: 0, and it is not created.
    EXPECT_EQ(empty_folder(root_ / "Games", remove_entry_tree), 0);
    EXPECT_FALSE(fs::exists(root_ / "Games"));
}

TEST_F(FolderEmptier, NameThatIsAFileIsLeftAlone) {
    touch(root_ / "Games");
    // A file with the folder's name is not a folder to empty: 0, and the file stays.
    EXPECT_EQ(empty_folder(root_ / "Games", remove_entry_tree), 0);
    EXPECT_TRUE(fs::is_regular_file(root_ / "Games"));
}

// Hidden, nested and owner-read-only files all go. So do links to a folder, to a file and to
// nothing; links are removed, not followed, so keep.txt outside survives. The emptied folder
// itself remains.
TEST_F(FolderEmptier, EverythingInsideGoesAndTheFolderStays) {
    const fs::path games = root_ / "Games";
    touch(games / "a.txt");
    touch(games / ".hidden");
    touch(games / "round1" / "day2" / "b.txt");
    touch(games / "readonly.txt");
    fs::permissions(games / "readonly.txt", fs::perms::owner_read);
    touch(root_ / "outside" / "keep.txt");
    fs::create_directory_symlink(root_ / "outside", games / "dir-link");
    fs::create_symlink(root_ / "outside" / "keep.txt", games / "file-link");
    fs::create_symlink(root_ / "nowhere", games / "dangling-link");

    EXPECT_EQ(empty_folder(games, remove_entry_tree), 0);

    EXPECT_TRUE(fs::is_directory(games));
    EXPECT_TRUE(names_in(games).empty());
    EXPECT_TRUE(fs::is_regular_file(root_ / "outside" / "keep.txt"));
}

// A remover that cannot remove one entry: the value is 1, and every other
// entry still goes.
TEST_F(FolderEmptier, EntryThatCannotBeRemovedGivesOneAndTheRestGoes) {
    const fs::path games = root_ / "Games";
    touch(games / "a.txt");
    touch(games / "stuck.txt");
    touch(games / "sub" / "c.txt");
    touch(games / "z.txt");

    // The remover reports an error for stuck.txt and leaves it. Every other entry goes to
    // remove_entry_tree.
    const EntryRemover failing_on_stuck = [](const fs::path& entry, std::error_code& ec) {
        if (entry.filename() == "stuck.txt") {
            ec = std::make_error_code(std::errc::operation_not_permitted);
            return;
        }
        remove_entry_tree(entry, ec);
    };

    // One failure gives 1 and does not stop the rest: only stuck.txt is left.
    EXPECT_EQ(empty_folder(games, failing_on_stuck), 1);
    EXPECT_EQ(names_in(games), std::vector<std::string>{"stuck.txt"});
}

// Only the top-level entries are handed over, and "sub" counts as one entry. Removing what lies
// inside it is left to the remover.
TEST_F(FolderEmptier, EveryEntryIsHandedToTheRemoverOnce) {
    const fs::path games = root_ / "Games";
    touch(games / "a.txt");
    touch(games / ".b");
    touch(games / "sub" / "c.txt");

    std::vector<std::string> seen;
    const EntryRemover recording = [&seen](const fs::path& entry, std::error_code&) {
        seen.push_back(entry.filename().string());
    };

    // The recorder removes nothing, yet the value is still 0: the value reflects only errors the
    // remover reports.
    EXPECT_EQ(empty_folder(games, recording), 0);
    // Sorted because the order in which the remover sees entries is unspecified.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{".b", "a.txt", "sub"}));
}

}  // namespace

#endif  // _WIN32
