#include "shared/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace {

using morvane::WriteFileAtomically;
using morvane::test_support::ReadBytes;
using morvane::test_support::TempDir;

std::size_t FilesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++count;
    }
    return count;
}

TEST(AtomicFile, ReplacesTheWholeFileAndKeepsItsPermissions) {
    TempDir dir;
    const std::string file = dir.Write("save.txt", "old text that is longer");
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(WriteFileAtomically(file, "new").ok);
    EXPECT_EQ(ReadBytes(file), "new");
    struct stat info;
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

TEST(AtomicFile, WritesThroughASymbolicLink) {
    TempDir dir;
    const std::string target = dir.Write("real/main.txt", "old");
    const std::string link = dir.File("link.txt");
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(WriteFileAtomically(link, "new").ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "new");
}

TEST(AtomicFile, CreatesANewFile) {
    TempDir dir;
    ASSERT_TRUE(WriteFileAtomically(dir.File("fresh.txt"), "x\r\n").ok);
    EXPECT_EQ(ReadBytes(dir.File("fresh.txt")), "x\r\n");
}

TEST(AtomicFile, FailureLeavesNoFileAndReportsWhy) {
    TempDir dir;
    const auto missing_folder = WriteFileAtomically(dir.File("no/such/folder/f.txt"), "x");
    EXPECT_FALSE(missing_folder.ok);
    EXPECT_NE(missing_folder.error.find("f.txt"), std::string::npos);
    const auto folder = WriteFileAtomically(dir.path().string(), "x");
    EXPECT_FALSE(folder.ok);
    EXPECT_EQ(FilesIn(dir.path()), 0u);
}

TEST(AtomicFile, WriteFailingMidwayLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string file = dir.Write("save.txt", "the old saved game");
    // A file-size limit makes the write fail part of the way through, as a
    // full disk would.
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit old_limit;
    ::getrlimit(RLIMIT_FSIZE, &old_limit);
    struct rlimit small = old_limit;
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto result = WriteFileAtomically(file, std::string(4096, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(ReadBytes(file), "the old saved game");
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

}  // namespace
