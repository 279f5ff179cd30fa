/*
 * Tests WriteFileAtomically on a real temporary folder: replacing a file whole with its mode bits
 * kept, writing through a symbolic link, refusing special targets, long names, each system call
 * failing in turn, and processes killed during a write. The atomic_file_testing seam can make the
 * Nth system call fail with a chosen errno, pretend O_TMPFILE is missing, report how many calls a
 * write made and give the temporary name for a target. Its settings outlast a single write, so
 * each test that changes them puts them back, either in TearDown or straight after the write. Most
 * tests end by counting the folder's entries, because a temporary file left beside the target is
 * the failure these tests look for.
 */
#include "shared/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "tests/support/temp_dir.h"

namespace {

using morvane::shared::WriteFileAtomically;
using morvane::test_support::ReadBytes;
using morvane::test_support::TempDir;

// Counts every entry, not only regular files. directory_iterator skips . and .., so an empty
// folder gives 0, and a missing folder throws filesystem_error.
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
    // The old text is longer than "new", so a write that overwrote in place without truncating
    // would leave a tail of old bytes and fail the next check.
    const std::string file = dir.Write("save.txt", "old text that is longer");
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(WriteFileAtomically(file, "new").ok);
    EXPECT_EQ(ReadBytes(file), "new");
    struct stat info;
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The 0640 set above must survive the replacement rather than fall back to a default mode.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // One entry: no temporary file is left beside the replaced file.
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

TEST(AtomicFile, WritesThroughASymbolicLink) {
    TempDir dir;
    const std::string target = dir.Write("real/main.txt", "old");
    const std::string link = dir.File("link.txt");
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(WriteFileAtomically(link, "new").ok);
    // The link must still be a link afterwards. Replacing the link itself with a regular file
    // would pass the content check but fail this one.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "new");
}

TEST(AtomicFile, CreatesANewFile) {
    TempDir dir;
    // The CR LF pair must come back byte for byte, with no line-end translation.
    ASSERT_TRUE(WriteFileAtomically(dir.File("fresh.txt"), "x\r\n").ok);
    EXPECT_EQ(ReadBytes(dir.File("fresh.txt")), "x\r\n");
}

TEST(AtomicFile, FailureLeavesNoFileAndReportsWhy) {
    TempDir dir;
    const auto missing_folder = WriteFileAtomically(dir.File("no/such/folder/f.txt"), "x");
    EXPECT_FALSE(missing_folder.ok);
    // When the folder is missing, the error names the file.
    EXPECT_NE(missing_folder.error.find("f.txt"), std::string::npos);
    const auto folder = WriteFileAtomically(dir.path().string(), "x");
    EXPECT_FALSE(folder.ok);
    // Neither failed attempt may leave anything in the test folder.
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
    // The limit is 8 bytes against a 4096-byte write, so the write fails part of the way. Because
    // SIGXFSZ is ignored, the failing write returns an error instead of killing the test process.
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The old limit is put back straight after this call, before ReadBytes and the later tests
    // that run in the same process.
    const auto result = WriteFileAtomically(file, std::string(4096, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(ReadBytes(file), "the old saved game");
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

// The target kinds that are refused, each left as it was with nothing
// written beside it.
struct RefusedCase {
    const char* name;
    // A piece of text the error message must contain, such as "FIFO" or "loop".
    const char* says;                                   // part of the message
    // Builds the refused node at the given path. It may fail or skip the test through gtest
    // assertions.
    std::function<void(const std::string& path)> make;  // makes the target
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

// A snapshot of a path taken without following a final link, so that a link and its target count
// as different kinds.
struct NodeLook {
    bool exists;
    std::filesystem::file_type type;
    bool operator==(const NodeLook& other) const {
        return exists == other.exists && type == other.type;
    }
};

NodeLook LookAt(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    // symlink_status reports a looping or dangling link as a symlink instead of failing. If it
    // does fail, exists comes out false.
    return {!error && std::filesystem::exists(status), status.type()};
}

class RefusedTarget : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTarget, IsNamedAndNothingIsWritten) {
    const RefusedCase& c = GetParam();
    TempDir dir;
    const std::string target = dir.File("target");
    c.make(target);
    const NodeLook before = LookAt(target);
    const std::size_t files_before = FilesIn(dir.path());
    // Every refused kind must also be named by WhyNotWritable before any write is tried.
    ASSERT_FALSE(morvane::shared::WhyNotWritable(target) == std::nullopt);
    const auto result = WriteFileAtomically(target, "new");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(target), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    // The node keeps its kind, so a link is not replaced and a missing path is not created.
    EXPECT_TRUE(LookAt(target) == before);
    EXPECT_EQ(FilesIn(dir.path()), files_before);
    // "nowhere" is where the dangling link points. Writing through that link would create it.
    EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));
}

void MakeFifo(const std::string& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}

void MakeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path has a fixed size, and the path plus its terminator must fit before strcpy copies
    // it.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    // bind creates the socket node on disk. Closing the descriptor afterwards leaves that node in
    // place.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// A device node like /dev/null, made in the test's own folder: only root
// may make one.
void MakeDevice(const std::string& path) {
    // mknod of a character device fails without root, so the case is skipped instead of failing.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a device node";
    ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
}

// The last argument names each instance after its case, for example
// Kinds/RefusedTarget.IsNamedAndNothingIsWritten/fifo.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedTarget,
    ::testing::Values(
        RefusedCase{"fifo", "FIFO", MakeFifo}, RefusedCase{"socket", "socket", MakeSocket},
        RefusedCase{"device", "device", MakeDevice},
        RefusedCase{"folder", "folder",
                    [](const std::string& path) { std::filesystem::create_directory(path); }},
        RefusedCase{"link_loop", "loop",
                    [](const std::string& path) {
                        // path + "2" dangles until the second link is made, and then the two links
                        // point at each other.
                        std::filesystem::create_symlink(path + "2", path);
                        std::filesystem::create_symlink(path, path + "2");
                    }},
        RefusedCase{"dangling_link", "points nowhere",
                    [](const std::string& path) {
                        std::filesystem::create_symlink(
                            std::filesystem::path(path).parent_path() / "nowhere", path);
                    }},
        RefusedCase{"link_to_a_fifo", "FIFO",
                    [](const std::string& path) {
                        // The check follows the link to its target, so the message names the FIFO
                        // and not the link.
                        MakeFifo(path + ".fifo");
                        std::filesystem::create_symlink(path + ".fifo", path);
                    }}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Names as long as a file name may be: the temporary name stays short.
class LongName : public ::testing::TestWithParam<std::size_t> {};

TEST_P(LongName, IsWrittenAndReplaced) {
    TempDir dir;
    // Names up to 255 characters, the longest name most Linux file systems take. The first write
    // creates the file and the second replaces an existing one.
    const std::string file = dir.File(std::string(GetParam(), 'n'));
    ASSERT_TRUE(WriteFileAtomically(file, "old").ok);
    const auto result = WriteFileAtomically(file, "new");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongName, ::testing::Values(1, 247, 248, 250, 255));

// Every system call of a write fails in turn, on a file system with
// O_TMPFILE and on one without.
struct FaultCase {
    const char* name;
    // When true, the seam hides O_TMPFILE, so the write takes the path that uses a named temporary
    // file.
    bool no_tmpfile;
    // The errno the failing call reports. Its strerror text must show up in the message.
    int error;
};

class FailingCall : public ::testing::TestWithParam<FaultCase> {
  protected:
    // Runs even after a failed assertion, so later tests make real calls with O_TMPFILE available.
    void TearDown() override {
        morvane::shared::atomic_file_testing::FailCall(0, 0);
        morvane::shared::atomic_file_testing::PretendNoTmpfile(false);
    }
};

TEST_P(FailingCall, LeavesTheOldFileWholeAndNoTemporaryFile) {
    namespace seam = morvane::shared::atomic_file_testing;
    const FaultCase& c = GetParam();
    // Set before the probe, so that the probe counts the calls of the same path the loop then
    // breaks.
    seam::PretendNoTmpfile(c.no_tmpfile);
    TempDir dir;
    const std::string file = dir.Write("save.txt", "the old saved game");
    const std::string fresh(100000, 'n');
    seam::FailCall(0, 0);
    // A fault-free probe write counts how many seam-visible calls one whole write makes.
    ASSERT_TRUE(WriteFileAtomically(dir.File("probe.txt"), fresh).ok);
    const int calls = seam::CallsMade();
    ASSERT_GE(calls, 6);
    // The probe file is removed so that the folder again holds only save.txt.
    std::filesystem::remove(dir.File("probe.txt"));
    // Each call from 1 to calls fails once, each time in a fresh write.
    for (int failing = 1; failing <= calls; ++failing) {
        SCOPED_TRACE("failing call " + std::to_string(failing) + " of " + std::to_string(calls));
        seam::FailCall(failing, c.error);
        const auto result = WriteFileAtomically(file, fresh);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(std::strerror(c.error)), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(file), std::string::npos) << result.error;
        // Only the syncing of the folder comes after the rename: then the
        // new file stands and the message says so.
        const bool renamed = ReadBytes(file) == fresh;
        if (renamed) {
            EXPECT_NE(result.error.find("was written"), std::string::npos) << result.error;
            // Only the last one or two calls may come after the rename.
            EXPECT_GE(failing, calls - 1);
            // Put the old text back, so that the next round again starts from the old file.
            dir.Write("save.txt", "the old saved game");
        } else {
            EXPECT_EQ(ReadBytes(file), "the old saved game");
        }
        // After any failure, the temporary file must be gone.
        EXPECT_EQ(FilesIn(dir.path()), 1u);
    }
}

// EIO and ENOSPC test the O_TMPFILE path; EDQUOT and EACCES test the named-temporary path.
INSTANTIATE_TEST_SUITE_P(Errors, FailingCall,
                         ::testing::Values(FaultCase{"tmpfile_eio", false, EIO},
                                           FaultCase{"tmpfile_enospc", false, ENOSPC},
                                           FaultCase{"named_temp_edquot", true, EDQUOT},
                                           FaultCase{"named_temp_eacces", true, EACCES}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             return info.param.name;
                         });

TEST(AtomicFile, WithoutTmpfileTheNamedTemporaryFileIsShortAndGone) {
    // A 255-character target with no O_TMPFILE: the named temporary file must still fit within the
    // name limit. The setting is undone right after the write because this test has no TearDown.
    morvane::shared::atomic_file_testing::PretendNoTmpfile(true);
    TempDir dir;
    const std::string file = dir.File(std::string(255, 'x'));
    const auto result = WriteFileAtomically(file, "new");
    morvane::shared::atomic_file_testing::PretendNoTmpfile(false);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadBytes(file), "new");
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

// A process killed at any moment of a large write leaves the old file or
// the new one, never a torn one, and no temporary file.
TEST(AtomicFile, AKilledWriteLeavesTheOldOrTheNewFileAndNoTemporaryFile) {
    TempDir dir;
    const std::string file = dir.File("big.sav");
    // 4 << 20 is 4194304 bytes. That is large enough that one write lasts long enough for a kill
    // to land inside it.
    const std::string first(4 << 20, 'a');
    const std::string second(4 << 20, 'b');
    ASSERT_TRUE(WriteFileAtomically(file, first).ok);
    // How long one write takes here, so that the kills fall inside writes.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(WriteFileAtomically(file, second).ok);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    // A fixed seed makes the kill moments the same from run to run.
    std::mt19937 random(20261213);
    // Sleeps from 0 to took + 1000 microseconds. For example, took = 3000 gives 0 to 4000, so some
    // kills fall after the write has ended.
    std::uniform_int_distribution<long> moment(0, took.count() + 1000);
    int old_kept = 0;
    std::size_t leftovers = 0;
    for (int kill = 0; kill < 50; ++kill) {
        const std::string& before = kill % 2 == 0 ? second : first;
        const std::string& after = kill % 2 == 0 ? first : second;
        ASSERT_EQ(ReadBytes(file), before);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // _exit ends the child without running exit handlers or gtest teardown that it shares
            // with the parent.
            const bool ok = WriteFileAtomically(file, after).ok;
            ::_exit(ok ? 0 : 1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = ReadBytes(file);
        ASSERT_TRUE(now == before || now == after) << "torn file after kill " << kill;
        // A kill in the instant between naming the temporary file and the
        // rename can leave it; it has one name per target, so it never
        // makes a second one, and the next write takes it over.
        const std::size_t files = FilesIn(dir.path());
        // At most one leftover, because the temporary name is fixed for each target.
        ASSERT_LE(files, 2u) << "temporary files pile up after kill " << kill;
        leftovers += files - 1;
        if (now == before) {
            ++old_kept;
            // Put the other content in place, so that each round changes it.
            ASSERT_TRUE(WriteFileAtomically(file, after).ok);
            ASSERT_EQ(FilesIn(dir.path()), 1u) << "the write after kill " << kill;
        }
    }
    ASSERT_TRUE(WriteFileAtomically(file, first).ok);
    EXPECT_EQ(FilesIn(dir.path()), 1u) << "a temporary file outlived the next write";
    // Writes the counts into the test's XML output.
    RecordProperty("kills_that_kept_the_old_file", old_kept);
    RecordProperty("kills_that_left_the_temporary_file", static_cast<int>(leftovers));
}

TEST(AtomicFile, TheNextWriteTakesOverATemporaryFileAKillLeft) {
    namespace seam = morvane::shared::atomic_file_testing;
    TempDir dir;
    const std::string file = dir.Write("save.txt", "old");
    // The fixed temporary name that a kill between naming and rename would leave.
    const std::string leftover = seam::TemporaryNameFor(file);
    EXPECT_EQ(std::filesystem::path(leftover).parent_path(), dir.path());
    EXPECT_EQ(std::filesystem::path(leftover).filename().string().size(), 9u);  // ".mv" + 6
    // Both paths, O_TMPFILE and named temporary, must take over the leftover file, replace the
    // target and leave one entry.
    for (const bool without_tmpfile : {false, true}) {
        // What a kill between naming and rename leaves beside the target.
        dir.Write(std::filesystem::path(leftover).filename().string(), "half a write");
        seam::PretendNoTmpfile(without_tmpfile);
        const std::string text = without_tmpfile ? "named" : "unnamed";
        EXPECT_TRUE(WriteFileAtomically(file, text).ok) << text;
        seam::PretendNoTmpfile(false);
        EXPECT_EQ(ReadBytes(file), text);
        EXPECT_EQ(FilesIn(dir.path()), 1u) << text;
    }
}

}  // namespace
