// The quest index with the change watch: a settled file that nobody touched
// costs no stat, and every kind of change the watch might miss (an edit that
// keeps size and time, a rename over the file, a folder on the path swapped,
// a link, a file that appears, lost events) is seen by the very next
// command.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "shared/quest_index.h"
#include "shared/watched_file_system.h"
#include "tests/support/temp_dir.h"

namespace {

using morvane::shared::QuestIndex;
using morvane::test_support::CrLfLines;
using morvane::test_support::TempDir;

// Files whose times lie safely before the next read: only an event (or a
// changed signature) makes the index look at them again.
void LetSettle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
}

// Replaces a file's content and gives it back its old modification time.
void EditKeepingTime(const std::string& path, const std::string& bytes) {
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    std::ofstream(path, std::ios::binary) << bytes;
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

std::string Quest(const std::string& value) {
    return CrLfLines({"<A>", "k=" + value});
}

class QuestWatchTest : public ::testing::Test {
  protected:
    QuestWatchTest() { index.SetWatching(true); }

    // The value of key k of section <A> in `path`, as one command sees it.
    std::string ValueInNextCommand(const std::string& path) {
        const auto command = index.BeginCommand();
        return index.GetValue(path, "<A>", "k");
    }

    TempDir dir;
    QuestIndex index{QuestIndex::Mode::Indexed};
};

struct WatchCase {
    const char* name;
    // Makes the quest file (or not) in `dir`; returns the path looked up.
    std::function<std::string(const TempDir& dir)> make;
    std::function<void(const TempDir& dir)> edit;
    const char* before;  // k's value before the edit
    bool watched;        // the watch, not stat, answers while nothing changes
};

void PrintTo(const WatchCase& c, std::ostream* out) {
    *out << c.name;
}

class ChangeUnderWatch : public QuestWatchTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(ChangeUnderWatch, IsSeenByTheNextCommand) {
    const WatchCase& c = GetParam();
    const std::string path = c.make(dir);
    LetSettle();
    EXPECT_EQ(ValueInNextCommand(path), c.before);
    const std::size_t stats = index.Stats().stats;
    EXPECT_EQ(ValueInNextCommand(path), c.before);
    // Nothing changed: the watch answers alone, or stat when it cannot.
    EXPECT_EQ(index.Stats().stats - stats, c.watched ? 0u : 1u);
    EXPECT_EQ(index.Stats().watch_skips, c.watched ? 1u : 0u);

    c.edit(dir);
    EXPECT_EQ(ValueInNextCommand(path), "2");
    // And it stays seen once the change has settled, and so does the next
    // one: the watches follow the path as it now stands.
    LetSettle();
    EXPECT_EQ(ValueInNextCommand(path), "2");
    EXPECT_EQ(ValueInNextCommand(path), "2");
    EditKeepingTime(path, Quest("3"));
    EXPECT_EQ(ValueInNextCommand(path), "3");
}

INSTANTIATE_TEST_SUITE_P(
    QuestWatch, ChangeUnderWatch,
    ::testing::Values(
        WatchCase{"same size and modification time",
                  [](const TempDir& dir) { return dir.Write("a.txt", Quest("1")); },
                  [](const TempDir& dir) { EditKeepingTime(dir.File("a.txt"), Quest("2")); }, "1",
                  true},
        WatchCase{"replaced by rename",
                  [](const TempDir& dir) { return dir.Write("a.txt", Quest("1")); },
                  [](const TempDir& dir) {
                      dir.Write("new.txt", Quest("2"));
                      std::filesystem::rename(dir.File("new.txt"), dir.File("a.txt"));
                  },
                  "1", true},
        WatchCase{"deleted and created again",
                  [](const TempDir& dir) { return dir.Write("a.txt", Quest("1")); },
                  [](const TempDir& dir) {
                      std::filesystem::remove(dir.File("a.txt"));
                      dir.Write("a.txt", Quest("2"));
                  },
                  "1", true},
        WatchCase{"a link whose target is edited",
                  [](const TempDir& dir) {
                      dir.Write("target.txt", Quest("1"));
                      std::filesystem::create_symlink("target.txt", dir.File("a.txt"));
                      return dir.File("a.txt");
                  },
                  [](const TempDir& dir) { EditKeepingTime(dir.File("target.txt"), Quest("2")); },
                  "1", false},
        WatchCase{"a link retargeted",
                  [](const TempDir& dir) {
                      dir.Write("one.txt", Quest("1"));
                      dir.Write("two.txt", Quest("2"));
                      std::filesystem::create_symlink("one.txt", dir.File("a.txt"));
                      return dir.File("a.txt");
                  },
                  [](const TempDir& dir) {
                      std::filesystem::remove(dir.File("a.txt"));
                      std::filesystem::create_symlink("two.txt", dir.File("a.txt"));
                  },
                  "1", false},
        WatchCase{"a folder on the path that is a link, its target edited",
                  [](const TempDir& dir) {
                      dir.Write("real/a.txt", Quest("1"));
                      std::filesystem::create_directory_symlink("real", dir.File("sub"));
                      return dir.File("sub/a.txt");
                  },
                  [](const TempDir& dir) { EditKeepingTime(dir.File("real/a.txt"), Quest("2")); },
                  "1", false},
        WatchCase{"a folder on the path renamed and another put in its place",
                  [](const TempDir& dir) { return dir.Write("sub/a.txt", Quest("1")); },
                  [](const TempDir& dir) {
                      std::filesystem::rename(dir.File("sub"), dir.File("old"));
                      dir.Write("sub/a.txt", Quest("2"));
                  },
                  "1", true},
        WatchCase{"the quest folder's parent swapped",
                  [](const TempDir& dir) { return dir.Write("up/sub/a.txt", Quest("1")); },
                  [](const TempDir& dir) {
                      dir.Write("other/sub/a.txt", Quest("2"));
                      std::filesystem::rename(dir.File("up"), dir.File("gone"));
                      std::filesystem::rename(dir.File("other"), dir.File("up"));
                  },
                  "1", true},
        WatchCase{"a missing file that appears",
                  [](const TempDir& dir) { return dir.File("a.txt"); },
                  [](const TempDir& dir) { dir.Write("a.txt", Quest("2")); }, "", true},
        WatchCase{"a missing folder that appears with the file",
                  [](const TempDir& dir) { return dir.File("sub/a.txt"); },
                  [](const TempDir& dir) { dir.Write("sub/a.txt", Quest("2")); }, "", true},
        WatchCase{"a file where a folder should be, replaced by the folder",
                  [](const TempDir& dir) {
                      dir.Write("sub", "");
                      return dir.File("sub/a.txt");
                  },
                  [](const TempDir& dir) {
                      std::filesystem::remove(dir.File("sub"));
                      dir.Write("sub/a.txt", Quest("2"));
                  },
                  "", true},
        WatchCase{"renamed away and back with new content",
                  [](const TempDir& dir) { return dir.Write("a.txt", Quest("1")); },
                  [](const TempDir& dir) {
                      std::filesystem::rename(dir.File("a.txt"), dir.File("b.txt"));
                      EditKeepingTime(dir.File("b.txt"), Quest("2"));
                      std::filesystem::rename(dir.File("b.txt"), dir.File("a.txt"));
                  },
                  "1", true}));

TEST_F(QuestWatchTest, OtherNamesInTheFoldersOnThePathCostNoStat) {
    const std::string path = dir.Write("quest/a.txt", Quest("1"));
    LetSettle();
    EXPECT_EQ(ValueInNextCommand(path), "1");
    const std::size_t stats = index.Stats().stats;
    for (int i = 0; i < 5; ++i) {
        // A busy folder above the quest and beside the file.
        dir.Write("busy" + std::to_string(i) + ".txt", "x");
        dir.Write("quest/other" + std::to_string(i) + ".txt", "x");
        std::filesystem::remove(dir.File("busy" + std::to_string(i) + ".txt"));
        EXPECT_EQ(ValueInNextCommand(path), "1");
    }
    EXPECT_EQ(index.Stats().stats, stats);
    EXPECT_EQ(index.Stats().watch_skips, 5u);
}

// The most events the kernel queues for one watch instance.
long MaxQueuedEvents() {
    std::ifstream in("/proc/sys/fs/inotify/max_queued_events");
    long count = 0;
    in >> count;
    return count;
}

TEST_F(QuestWatchTest, LostEventsMakeEveryFileCheckedWithStat) {
    const long queue = MaxQueuedEvents();
    if (queue <= 0 || queue > (1L << 20))
        GTEST_SKIP() << "the event queue holds " << queue << " events";
    const std::string noisy = dir.Write("noisy.txt", Quest("1"));
    const std::string quiet = dir.Write("quiet.txt", Quest("1"));
    LetSettle();
    EXPECT_EQ(ValueInNextCommand(noisy), "1");
    EXPECT_EQ(ValueInNextCommand(quiet), "1");
    // Fill the queue with alternating events (equal neighbours are merged),
    // so that the edit of quiet.txt finds no room and only the overflow
    // tells.
    const int fd = ::open(noisy.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (long i = 0; i <= queue; ++i) {
        ASSERT_EQ(::fchmod(fd, 0644), 0);
        ASSERT_EQ(::pwrite(fd, "<", 1, 0), 1);
    }
    ::close(fd);
    EditKeepingTime(quiet, Quest("2"));
    EXPECT_EQ(ValueInNextCommand(quiet), "2");
    EXPECT_GE(index.Watch().Stats().overflows, 1u);
}

struct PathCase {
    const char* name;
    // The path by which the index is asked for the file a.txt in `dir`.
    std::function<std::string(const TempDir& dir)> path;
    bool watched;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

class PathUnderWatch : public QuestWatchTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathUnderWatch, IsWatchedOnlyWhenItsNamesTellWhereItIs) {
    dir.Write("sub/a.txt", Quest("1"));
    const std::string path = GetParam().path(dir);
    LetSettle();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ValueInNextCommand(path), "1");
    EXPECT_EQ(index.Stats().stats, GetParam().watched ? 1u : 3u);
    EXPECT_EQ(index.Stats().watch_skips, GetParam().watched ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    QuestWatch, PathUnderWatch,
    ::testing::Values(
        PathCase{"absolute", [](const TempDir& dir) { return dir.File("sub/a.txt"); }, true},
        PathCase{"with . and doubled slashes",
                 [](const TempDir& dir) { return dir.path().string() + "/.//sub/./a.txt"; }, true},
        // ".." climbs out of a folder by a way the names above do not show.
        PathCase{"with ..", [](const TempDir& dir) { return dir.File("sub/../sub/a.txt"); }, false},
        // It depends on the working folder, which no watch follows.
        PathCase{"relative",
                 [](const TempDir& dir) {
                     return std::filesystem::relative(dir.File("sub/a.txt")).string();
                 },
                 false}));

TEST_F(QuestWatchTest, AFileOnAFileSystemThatSendsNoEventsIsCheckedWithStat) {
    // /proc's files change without events.
    const std::string path = "/proc/self/status";
    for (int i = 0; i < 3; ++i) {
        const auto command = index.BeginCommand();
        EXPECT_EQ(index.Status(path), morvane::shared::FileStatus::Read);
    }
    EXPECT_EQ(index.Stats().stats, 3u);
    EXPECT_EQ(index.Stats().watch_skips, 0u);
}

TEST_F(QuestWatchTest, TurnedOffEveryFileIsCheckedWithStat) {
    index.SetWatching(false);
    const std::string path = dir.Write("a.txt", Quest("1"));
    LetSettle();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ValueInNextCommand(path), "1");
    EXPECT_EQ(index.Stats().stats, 3u);
    EXPECT_EQ(index.Stats().watch_skips, 0u);
    EXPECT_EQ(index.Watch().Stats().events, 0u);
}

TEST(QuestWatchSwitch, MorvaneQuestWatchOffTurnsItOff) {
    const char* saved = std::getenv("MORVANE_QUEST_WATCH");
    const std::string kept = saved ? saved : "";
    ::setenv("MORVANE_QUEST_WATCH", "off", 1);
    EXPECT_FALSE(QuestIndex().Watching());
    ::setenv("MORVANE_QUEST_WATCH", "on", 1);
    EXPECT_TRUE(QuestIndex().Watching());
    if (saved)
        ::setenv("MORVANE_QUEST_WATCH", kept.c_str(), 1);
    else
        ::unsetenv("MORVANE_QUEST_WATCH");
}

struct FileSystemCase {
    const char* name;
    long type;
    bool watched;
};

TEST(WatchedFileSystem, OnlyLocalFileSystemsAreTrusted) {
    const FileSystemCase cases[] = {
        {"ext4", EXT4_SUPER_MAGIC, true},   {"xfs", XFS_SUPER_MAGIC, true},
        {"btrfs", BTRFS_SUPER_MAGIC, true}, {"tmpfs", TMPFS_MAGIC, true},
        {"NFS", NFS_SUPER_MAGIC, false},    {"SMB2", SMB2_SUPER_MAGIC, false},
        {"CIFS", CIFS_SUPER_MAGIC, false},  {"FUSE", FUSE_SUPER_MAGIC, false},
        {"9p", V9FS_MAGIC, false},          {"Ceph", CEPH_SUPER_MAGIC, false},
        {"AFS", AFS_SUPER_MAGIC, false},    {"overlay", OVERLAYFS_SUPER_MAGIC, false},
        {"proc", PROC_SUPER_MAGIC, false},  {"sysfs", SYSFS_MAGIC, false},
        {"unknown", 0x12345678, false},
    };
    for (const FileSystemCase& c : cases)
        EXPECT_EQ(morvane::shared::IsWatchedFileSystem(c.type), c.watched) << c.name;
}

}  // namespace
