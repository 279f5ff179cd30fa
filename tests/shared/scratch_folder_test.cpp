// The scratch folder of the author's replays: private, and gone with its
// contents when its owner ends.
#include "shared/scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

namespace morvane::shared {
namespace {

namespace fs = std::filesystem;

TEST(ScratchFolder, IsPrivateAndGoesWithEverythingInIt) {
    fs::path kept;
    {
        auto folder = ScratchFolder::Make("morvane-scratch-test-");
        ASSERT_TRUE(folder);
        kept = folder->Path();
        struct stat info {};
        ASSERT_EQ(::stat(kept.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        // Only the owner may read, write or enter the folder.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        fs::create_directory(kept / "sub");
        std::ofstream(kept / "sub" / "glass.sav") << " 1\r\n";
        // The subfolder loses its write bit, so the destructor's removal must still clear a folder
        // whose entries cannot be deleted as they stand.
        fs::permissions(kept / "sub", fs::perms::owner_read | fs::perms::owner_exec);
    }
    // Leaving the scope destroyed the ScratchFolder, and with it the whole tree.
    EXPECT_FALSE(fs::exists(kept));
}

TEST(ScratchFolder, MovedFolderBelongsToItsNewOwnerOnly) {
    auto made = ScratchFolder::Make("morvane-scratch-test-");
    ASSERT_TRUE(made);
    const fs::path path = made->Path();
    {
        ScratchFolder owner = std::move(*made);
        // Destroying the moved-from object must leave the folder in place for its new owner.
        made.reset();  // the moved-from one removes nothing
        EXPECT_TRUE(fs::is_directory(path));
        EXPECT_EQ(owner.Path(), path);
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST(ScratchFolder, AFolderThatCannotBeMadeIsSaidWhy) {
    std::string why;
    // The parent path does not exist, so Make fails and fills `why` with the reason.
    EXPECT_FALSE(ScratchFolder::Make("no/such/folder/x-", &why));
    EXPECT_NE(why.find("cannot make a scratch folder"), std::string::npos) << why;
}

}  // namespace
}  // namespace morvane::shared
