// The quest index as a reader of files: one check per file and command,
// racy files read again, files that cannot be read reported once per
// command, oversized files refused, and the location map.
#include "shared/quest_index.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "shared/fileproc.h"
#include "shared/shared_readings.h"
#include "tests/support/file_rights_of_nobody.h"
#include "tests/support/temp_dir.h"

namespace {

using morvane::shared::FileStatus;
using morvane::shared::QuestIndex;
using morvane::test_support::CrLfLines;
using morvane::test_support::FileRightsOfNobody;
using morvane::test_support::TempDir;

class QuestIndexTest : public ::testing::Test {
  protected:
    QuestIndexTest() {
        index.SetProblemHandler(
            [this](const std::string& message) { problems.push_back(message); });
    }
    // Puts the file's times 10 s into the past, so its reading is settled.
    static void Age(const std::string& path) {
        const timespec past = {::time(nullptr) - 10, 0};
        const timespec times[2] = {past, past};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    TempDir dir;
    QuestIndex index{QuestIndex::Mode::Indexed};
    std::vector<std::string> problems;
};

TEST_F(QuestIndexTest, OneCheckPerFileAndCommand) {
    const std::string file = dir.Write("a.txt", CrLfLines({"<A>", "k=1", "j=2"}));
    {
        const auto command = index.BeginCommand();
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(index.GetValue(file, "<A>", "k"), "1");
            EXPECT_TRUE(index.SectionExists(file, "<A>"));
        }
    }
    EXPECT_EQ(index.Stats().stats, 1u);
    EXPECT_EQ(index.Stats().file_reads, 1u);
    EXPECT_EQ(index.Stats().builds, 1u);
    EXPECT_EQ(index.Stats().lookups, 200u);
}

TEST_F(QuestIndexTest, ARacyFileIsReadAgainUntilItSettles) {
    const std::string file = dir.Write("a.txt", CrLfLines({"<A>", "k=1"}));
    const auto reads_after_command = [&] {
        const auto command = index.BeginCommand();
        index.GetValue(file, "<A>", "k");
        return index.Stats().file_reads;
    };
    // Just written: its change time is as new as the read, so every command
    // reads it again.
    EXPECT_EQ(reads_after_command(), 1u);
    EXPECT_EQ(reads_after_command(), 2u);
    // Once its times lie safely before a read, the stat alone decides.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(reads_after_command(), 3u);
    EXPECT_EQ(reads_after_command(), 3u);
    // Four checks: the last one by the change watch when it is on.
    EXPECT_EQ(index.Stats().stats + index.Stats().watch_skips, 4u);
}

TEST_F(QuestIndexTest, ASettledFileIsReadAgainOnlyWhenItChanged) {
    const std::string file = dir.Write("a.txt", CrLfLines({"<A>", "k=1"}));
    Age(file);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(index.GetValue(file, "<A>", "k"), "1");
    EXPECT_EQ(index.GetValue(file, "<A>", "k"), "1");
    EXPECT_EQ(index.Stats().file_reads, 1u);
    // The same size and the same modification time: the change time differs.
    dir.Write("a.txt", CrLfLines({"<A>", "k=2"}));
    Age(file);
    EXPECT_EQ(index.GetValue(file, "<A>", "k"), "2");
    EXPECT_EQ(index.Stats().file_reads, 2u);
}

TEST_F(QuestIndexTest, WithoutTheIndexEveryLookupReadsTheFile) {
    index.SetMode(QuestIndex::Mode::Literal);
    const std::string file = dir.Write("a.txt", CrLfLines({"<A>", "k=1"}));
    const auto command = index.BeginCommand();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(index.GetValue(file, "<A>", "k"), "1");
    EXPECT_EQ(index.Stats().file_reads, 5u);
    EXPECT_EQ(index.Stats().builds, 0u);
    EXPECT_EQ(index.MemoryBytes(), 0u);  // nothing held between lookups
}

struct ProblemCase {
    const char* name;
    // Makes the file in `dir` and returns its path.
    std::string (*make)(const TempDir& dir);
    FileStatus status;
    const char* reason;  // part of the message; null when none is expected
};

void PrintTo(const ProblemCase& c, std::ostream* out) {
    *out << c.name;
}

class QuestFileProblem : public QuestIndexTest,
                         public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(QuestFileProblem, ReadsAsEmptyAndIsReportedOncePerCommand) {
    const ProblemCase& c = GetParam();
    const std::string path = c.make(dir);
    for (int command_number = 1; command_number <= 2; ++command_number) {
        const auto command = index.BeginCommand();
        EXPECT_EQ(index.GetValue(path, "<A>", "k"), "");
        EXPECT_FALSE(index.SectionExists(path, "<A>"));
        EXPECT_EQ(index.Status(path), c.status);
    }
    if (!c.reason) {
        EXPECT_TRUE(problems.empty());
        return;
    }
    ASSERT_EQ(problems.size(), 2u);  // once in each command
    EXPECT_NE(problems[0].find(path), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.reason), std::string::npos) << problems[0];
}

INSTANTIATE_TEST_SUITE_P(
    QuestIndex, QuestFileProblem,
    ::testing::Values(
        ProblemCase{"missing", [](const TempDir& dir) { return dir.File("none.txt"); },
                    FileStatus::Missing, nullptr},
        ProblemCase{"below a file", [](const TempDir& dir) { return dir.Write("f", "") + "/x"; },
                    FileStatus::Missing, nullptr},
        ProblemCase{"a folder",
                    [](const TempDir& dir) {
                        std::filesystem::create_directory(dir.File("sub"));
                        return dir.File("sub");
                    },
                    FileStatus::NotRegular, "folder"},
        ProblemCase{"a FIFO",
                    [](const TempDir& dir) {
                        ::mkfifo(dir.File("fifo").c_str(), 0600);
                        return dir.File("fifo");
                    },
                    FileStatus::NotRegular, "not a regular file"},
        ProblemCase{"a symbolic link loop",
                    [](const TempDir& dir) {
                        std::filesystem::create_symlink("loop", dir.File("loop"));
                        return dir.File("loop");
                    },
                    FileStatus::Unreadable, "symbolic links"},
        // The kernel answers a read at address 0 of a process's memory with
        // an I/O error.
        ProblemCase{"an I/O error", [](const TempDir&) { return std::string("/proc/self/mem"); },
                    FileStatus::Unreadable, "Input/output error"},
        // Sparse: no disk space is used, and the file is never read.
        ProblemCase{"larger than the limit",
                    [](const TempDir& dir) {
                        const std::string path = dir.Write("huge.txt", "<A>\r\nk=1\r\n");
                        std::filesystem::resize_file(path, morvane::shared::kMaxQuestFileBytes + 1);
                        return path;
                    },
                    FileStatus::TooLarge, "larger than 256 MiB"}));

TEST_F(QuestIndexTest, PermissionDeniedIsReported) {
    const std::string path = dir.Write("locked.txt", CrLfLines({"<A>", "k=1"}));
    ::chmod(path.c_str(), 0);
    {
        // Root reads every file: read as an ordinary user then.
        const FileRightsOfNobody nobody;
        EXPECT_EQ(index.GetValue(path, "<A>", "k"), "");
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Permission denied"), std::string::npos) << problems[0];
}

TEST_F(QuestIndexTest, LocationMapTakesTheLastFileInListOrder) {
    const std::string a = dir.Write("a.txt", CrLfLines({"<LOC_ 1>", "<LOC_ 2>"}));
    const std::string b = dir.Write("b.txt", CrLfLines({"<LOC_ 2>", "<LOC_-5>"}));
    index.SetResourceFiles({a, b, a, dir.File("missing.txt")});
    const auto command = index.BeginCommand();
    EXPECT_EQ(index.LastResourceWithLocation(4, 1), 2u);
    EXPECT_EQ(index.LastResourceWithLocation(4, 2), 2u);  // a again, behind b
    EXPECT_EQ(index.LastResourceWithLocation(2, 2), 1u);  // only the first two count
    EXPECT_EQ(index.LastResourceWithLocation(4, -5), 1u);
    EXPECT_EQ(index.LastResourceWithLocation(4, 3), std::nullopt);
    EXPECT_EQ(index.LastResourceWithLocation(9, 1), 2u);  // a count beyond the list
}

TEST_F(QuestIndexTest, ARepeatedResourceFileIsCheckedOncePerCommand) {
    const std::string a = dir.Write("a.txt", CrLfLines({"<LOC_ 1>", "Title=A"}));
    index.SetResourceFiles(std::vector<std::string>(32767, a));
    for (int command_number = 0; command_number < 3; ++command_number) {
        const auto command = index.BeginCommand();
        for (int i = 0; i < 100; ++i)
            EXPECT_EQ(index.LastResourceWithLocation(32767, 1), 32766u);
    }
    EXPECT_EQ(index.Stats().stats + index.Stats().watch_skips, 3u);
    EXPECT_LE(index.Stats().file_reads, 3u);
    EXPECT_LE(index.Stats().location_maps, 3u);
}

TEST_F(QuestIndexTest, HeldFilesAreNotCheckedAgainUntilTheHoldEnds) {
    const std::string file = dir.Write("a.txt", CrLfLines({"<A>", "k=1"}));
    Age(file);
    EXPECT_EQ(index.GetValue(file, "<A>", "k"), "1");
    {
        const auto hold = index.HoldFiles();
        EXPECT_TRUE(index.FilesHeld());
        dir.Write("a.txt", CrLfLines({"<A>", "k=2"}));
        for (int i = 0; i < 10; ++i) {
            const auto command = index.BeginCommand();
            EXPECT_EQ(index.GetValue(file, "<A>", "k"), "1");  // as read before the hold
        }
        EXPECT_EQ(index.Stats().stats, 1u);
        // A file first seen under the hold is still read, once.
        const std::string other = dir.Write("b.txt", CrLfLines({"<B>", "k=3"}));
        for (int i = 0; i < 10; ++i) {
            const auto command = index.BeginCommand();
            EXPECT_EQ(index.GetValue(other, "<B>", "k"), "3");
        }
        EXPECT_EQ(index.Stats().stats, 2u);
        EXPECT_EQ(index.Stats().file_reads, 2u);
    }
    EXPECT_FALSE(index.FilesHeld());
    // Without the hold the very next command sees the edit.
    EXPECT_EQ(index.GetValue(file, "<A>", "k"), "2");
    EXPECT_EQ(index.Stats().stats, 3u);
}

TEST_F(QuestIndexTest, HeldLocationMapChecksNoFile) {
    const std::string a = dir.Write("a.txt", CrLfLines({"<LOC_ 1>", "Title=A"}));
    const std::string b = dir.Write("b.txt", CrLfLines({"<LOC_ 2>", "Title=B"}));
    index.SetResourceFiles({a, b});
    EXPECT_EQ(index.LastResourceWithLocation(2, 2), 1u);
    const std::size_t stats_before = index.Stats().stats;
    const auto hold = index.HoldFiles();
    for (int i = 0; i < 50; ++i) {
        const auto command = index.BeginCommand();
        EXPECT_EQ(index.LastResourceWithLocation(2, 1), 0u);
        EXPECT_EQ(index.LastResourceWithLocation(2, 2), 1u);
    }
    EXPECT_EQ(index.Stats().stats, stats_before);
    EXPECT_EQ(index.Stats().location_maps, 1u);
}

TEST_F(QuestIndexTest, WithoutTheIndexAHoldChangesNothing) {
    index.SetMode(QuestIndex::Mode::Literal);
    const std::string file = dir.Write("a.txt", CrLfLines({"<A>", "k=1"}));
    const auto hold = index.HoldFiles();
    EXPECT_EQ(index.GetValue(file, "<A>", "k"), "1");
    dir.Write("a.txt", CrLfLines({"<A>", "k=2"}));
    EXPECT_EQ(index.GetValue(file, "<A>", "k"), "2");  // the reference reads every time
    EXPECT_EQ(index.Stats().file_reads, 2u);
}

}  // namespace

namespace {

// An editor's unsaved text stands in for the file on disk, under any
// spelling of its path, until it is cleared; the disk is then read again.
TEST(QuestIndexOverlay, ReadsTheTextInPlaceOfTheDiskUntilCleared) {
    TempDir dir;
    const std::string path = dir.Write("a.txt", CrLfLines({"<LOC_ 1>", "Title=Disk"}));
    QuestIndex index(QuestIndex::Mode::Indexed);
    EXPECT_EQ(index.GetValue(path, "<LOC_ 1>", "Title"), "Disk");
    index.SetOverlay(dir.File("./a.txt"), CrLfLines({"<LOC_ 1>", "Title=Editor"}));
    EXPECT_TRUE(index.HasOverlay(path));
    EXPECT_EQ(index.GetValue(path, "<LOC_ 1>", "Title"), "Editor");
    index.ClearOverlay(path);
    EXPECT_EQ(index.GetValue(path, "<LOC_ 1>", "Title"), "Disk");
}

TEST(QuestIndexOverlay, MakesAMissingFileExistAndMovesTheLocationMap) {
    TempDir dir;
    const std::string first = dir.Write("one.txt", CrLfLines({"<LOC_ 1>", "Title=One"}));
    const std::string second = dir.File("two.txt");  // not on disk
    for (const auto mode : {QuestIndex::Mode::Indexed, QuestIndex::Mode::Literal}) {
        QuestIndex index(mode);
        index.SetResourceFiles({first, second});
        EXPECT_EQ(index.LastResourceWithLocation(2, 1), std::optional<std::size_t>(0));
        index.SetOverlay(second, CrLfLines({"<LOC_ 1>", "Title=Two"}));
        EXPECT_EQ(index.Status(second), FileStatus::Read);
        EXPECT_EQ(index.LastResourceWithLocation(2, 1), std::optional<std::size_t>(1));
        index.Clear();  // overlays are texts given, not files held
        EXPECT_EQ(index.GetValue(second, "<LOC_ 1>", "Title"), "Two");
        index.ClearOverlay(second);
        EXPECT_EQ(index.Status(second), FileStatus::Missing);
    }
}

}  // namespace

namespace {

// While one file has an overlay, the other files stay indexed and held as
// read: an explorer over an editor's texts reads each file once, as it does
// over the files on disk.
TEST(QuestIndexOverlay, LeavesTheOtherFilesIndexedAndHeld) {
    TempDir dir;
    const std::string open = dir.Write("open.txt", CrLfLines({"<LOC_ 1>", "Title=Disk"}));
    const std::string other = dir.Write("other.txt", CrLfLines({"<LOC_ 2>", "Title=Two"}));
    QuestIndex index(QuestIndex::Mode::Indexed);
    index.SetOverlay(open, CrLfLines({"<LOC_ 1>", "Title=Editor"}));
    const auto hold = index.HoldFiles();
    for (int command = 0; command < 5; ++command) {
        const auto begun = index.BeginCommand();
        EXPECT_EQ(index.GetValue(open, "<LOC_ 1>", "Title"), "Editor");
        EXPECT_EQ(index.GetValue(other, "<LOC_ 2>", "Title"), "Two");
    }
    EXPECT_EQ(index.Stats().file_reads, 1u);  // other.txt, once
    EXPECT_EQ(index.Stats().stats, 1u);
    // Cleared, the overlay's file is read from the disk once, and held.
    index.ClearOverlay(open);
    for (int command = 0; command < 3; ++command) {
        const auto begun = index.BeginCommand();
        EXPECT_EQ(index.GetValue(open, "<LOC_ 1>", "Title"), "Disk");
    }
    EXPECT_EQ(index.Stats().file_reads, 2u);
}

}  // namespace

namespace {

// Overlays set, replaced and cleared at random between commands, under a
// hold and without: every lookup answers as the plain lookup does on the
// text the file then stands for (its overlay, or the disk's).
TEST(QuestIndexOverlay, AgreesWithThePlainLookupUnderRandomOverlays) {
    TempDir dir;
    std::vector<std::string> paths;
    std::map<std::string, std::string> disk;
    for (int file = 0; file < 3; ++file) {
        const std::string name = "f" + std::to_string(file) + ".txt";
        const std::string text = CrLfLines({"<A>", "k=disk" + std::to_string(file)});
        paths.push_back(dir.Write(name, text));
        disk[paths.back()] = text;
    }
    std::mt19937 random(7);
    for (const auto mode : {QuestIndex::Mode::Indexed, QuestIndex::Mode::Literal}) {
        QuestIndex index(mode);
        std::map<std::string, std::string> overlays;
        std::optional<QuestIndex::Hold> hold;
        for (int step = 0; step < 400; ++step) {
            const std::string& path = paths[random() % paths.size()];
            switch (random() % 4) {
                case 0: {
                    const std::string text = CrLfLines({"<A>", "k=editor" + std::to_string(step)});
                    // Spelt another way now and then: one file all the same.
                    index.SetOverlay(
                        step % 3 == 0
                            ? dir.File("./" + std::filesystem::path(path).filename().string())
                            : path,
                        text);
                    overlays[path] = text;
                    break;
                }
                case 1:
                    index.ClearOverlay(path);
                    overlays.erase(path);
                    break;
                case 2:
                    if (hold)
                        hold.reset();
                    else
                        hold.emplace(index);
                    break;
                default:
                    break;
            }
            const auto command = index.BeginCommand();
            for (const std::string& file : paths) {
                const auto overlay = overlays.find(file);
                const std::string& text = overlay != overlays.end() ? overlay->second : disk[file];
                EXPECT_EQ(index.GetValue(file, "<A>", "k"),
                          morvane::shared::GetValueInText(text, "<A>", "k"))
                    << "step " << step;
            }
        }
    }
}

}  // namespace

// Indexes of one process that read the same bytes hold one reading of
// them (shared/shared_readings.h), on any thread; a file that changed is
// read anew, and each index answers from what it read.
TEST(QuestIndexSharing, SameBytesShareOneReadingAndAChangeDoesNot) {
    TempDir dir;
    const std::string file = dir.Write("a.txt", CrLfLines({"<A>", "k=1"}));
    QuestIndex first(QuestIndex::Mode::Indexed);
    QuestIndex second(QuestIndex::Mode::Indexed);
    const auto reading = first.File(file);
    std::shared_ptr<const morvane::shared::SectionIndex> on_thread;
    std::thread([&] { on_thread = second.File(file); }).join();
    EXPECT_EQ(on_thread, reading);
    EXPECT_EQ(second.GetValue(file, "<A>", "k"), "1");

    // Another text under the same name (and size) is a reading of its own;
    // the first index keeps what it read until it checks the file again.
    dir.Write("a.txt", CrLfLines({"<A>", "k=2"}));
    QuestIndex third(QuestIndex::Mode::Indexed);
    EXPECT_NE(third.File(file), reading);
    EXPECT_EQ(third.GetValue(file, "<A>", "k"), "2");
    EXPECT_EQ(reading->GetValue("<A>", "k"), "1");
    EXPECT_EQ(second.GetValue(file, "<A>", "k"), "2");
    EXPECT_EQ(second.File(file), third.File(file));

    // The plain lookup's reading (the reference) is never shared.
    QuestIndex literal(QuestIndex::Mode::Literal);
    EXPECT_NE(literal.File(file), third.File(file));
    EXPECT_EQ(literal.GetValue(file, "<A>", "k"), "2");
}

// A reading lives as long as an index holds it.
TEST(QuestIndexSharing, AReadingGoesWithTheLastIndexThatHoldsIt) {
    TempDir dir;
    const std::string file = dir.Write("a.txt", CrLfLines({"<A>", "k=1"}));
    const std::size_t before = morvane::shared::SharedReadingsHeld();
    {
        QuestIndex first(QuestIndex::Mode::Indexed);
        first.File(file);
        EXPECT_EQ(morvane::shared::SharedReadingsHeld(), before + 1);
        {
            QuestIndex second(QuestIndex::Mode::Indexed);
            second.File(file);
            EXPECT_EQ(morvane::shared::SharedReadingsHeld(), before + 1);
        }
        EXPECT_EQ(morvane::shared::SharedReadingsHeld(), before + 1);
    }
    EXPECT_EQ(morvane::shared::SharedReadingsHeld(), before);
}
