// The change watch against plain stat checks and the literal lookup: random
// edits of a small quest's files (write, append, truncate, rename over,
// delete, create, touch, chmod, an edit that keeps size and time, a folder
// swapped), and after each the same lookups through an index that watches,
// one that checks every file with stat, and the literal path: identical
// results, command after command.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "shared/quest_index.h"
#include "tests/support/temp_dir.h"

namespace {

using morvane::shared::FileStatus;
using morvane::shared::QuestIndex;
using morvane::test_support::TempDir;

const char* const kNames[] = {"a.txt", "b.txt", "sub/c.txt"};

class RandomEdits {
  public:
    RandomEdits(const TempDir& dir, unsigned seed) : dir_(dir), random_(seed) {}

    // A small quest text: sections <A> and <B>, keys k and j.
    std::string Text() {
        static const char* const kLines[] = {"<A>", "<B>", "k=1", "k=2", "j=3", "k", "x=y"};
        std::string text;
        const int lines = Pick(7);
        for (int i = 0; i < lines; ++i)
            text += std::string(kLines[Pick(7)]) + (Pick(4) == 0 ? "\n" : "\r\n");
        return text;
    }

    // One random edit; returns what it did, for the failure message.
    std::string Edit() {
        const std::string name = kNames[Pick(3)];
        const std::string path = dir_.File(name);
        switch (Pick(10)) {
            case 0:
                dir_.Write(name, Text());
                return "write " + name;
            case 1:
                std::ofstream(path, std::ios::binary | std::ios::app) << Text();
                return "append " + name;
            case 2:
                ::truncate(path.c_str(), Pick(12));
                return "truncate " + name;
            case 3:
                dir_.Write("new.tmp", Text());
                std::filesystem::create_directories(std::filesystem::path(path).parent_path());
                ::rename(dir_.File("new.tmp").c_str(), path.c_str());
                return "rename over " + name;
            case 4:
                ::unlink(path.c_str());
                return "delete " + name;
            case 5:
                if (!std::filesystem::exists(path))
                    dir_.Write(name, Text());
                return "create " + name;
            case 6:
                ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0);
                return "touch " + name;
            case 7:
                ::chmod(path.c_str(), Pick(2) == 0 ? 0 : 0644);
                return "chmod " + name;
            case 8:
                return SameSizeAndTime(name, path);
            default:
                return SwapFolder();
        }
    }

  private:
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    // One byte changed in place, the modification time put back.
    std::string SameSizeAndTime(const std::string& name, const std::string& path) {
        struct stat before {};
        if (::stat(path.c_str(), &before) != 0 || before.st_size == 0)
            return "nothing to edit in " + name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return "cannot open " + name;
        ::pwrite(fd, Pick(2) == 0 ? "1" : "2", 1, Pick(static_cast<int>(before.st_size)));
        ::close(fd);
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        return "same size and time " + name;
    }

    // The folder of sub/c.txt moved away and another put in its place.
    std::string SwapFolder() {
        const std::string old = dir_.File("old" + std::to_string(swaps_++));
        ::rename(dir_.File("sub").c_str(), old.c_str());
        if (Pick(2) == 0)
            dir_.Write("sub/c.txt", Text());
        return "swap folder sub";
    }

    const TempDir& dir_;
    std::mt19937 random_;
    int swaps_ = 0;
};

// What one command sees of every file.
std::string Snapshot(QuestIndex& index, const TempDir& dir) {
    const auto command = index.BeginCommand();
    std::string seen;
    for (const char* name : kNames) {
        const std::string path = dir.File(name);
        seen += std::string(name) + ": " + std::to_string(static_cast<int>(index.Status(path))) +
                " A.k=" + index.GetValue(path, "<A>", "k") +
                " B.k=" + index.GetValue(path, "<B>", "k") +
                " B.j=" + index.GetValue(path, "<B>", "j") +
                " B=" + (index.SectionExists(path, "<B>") ? "yes" : "no") + "\n";
    }
    return seen;
}

TEST(QuestWatchDifferential, RandomEditsGiveTheResultsOfStatAndOfTheLiteralPath) {
    TempDir dir;
    QuestIndex watching(QuestIndex::Mode::Indexed);
    watching.SetWatching(true);
    QuestIndex stat_only(QuestIndex::Mode::Indexed);
    stat_only.SetWatching(false);
    QuestIndex literal(QuestIndex::Mode::Literal);
    RandomEdits edits(dir, 20261213);
    for (const char* name : kNames)
        dir.Write(name, edits.Text());
    for (int step = 0; step < 60; ++step) {
        const std::string edit = edits.Edit();
        // Right after the edit (the file racy), and once it has settled, so
        // that the watch alone answers for the files nobody touched.
        for (int pass = 0; pass < 2; ++pass) {
            const std::string expected = Snapshot(literal, dir);
            ASSERT_EQ(Snapshot(stat_only, dir), expected) << "step " << step << ": " << edit;
            ASSERT_EQ(Snapshot(watching, dir), expected) << "step " << step << ": " << edit;
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        }
    }
    // The watch did answer: the comparison is not between two stat paths.
    EXPECT_GT(watching.Stats().watch_skips, 100u);
    EXPECT_EQ(stat_only.Stats().watch_skips, 0u);
}

}  // namespace
