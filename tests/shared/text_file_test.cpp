// Reading a quest file whole: the bytes, or the reason why not, and never
// more than the size limit.
#include "shared/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "tests/support/temp_dir.h"

namespace {

using morvane::shared::ReadFailure;
using morvane::shared::ReadTextFile;
using morvane::test_support::TempDir;

// One row of the table: `make` prepares the path, `failure` is the expected outcome, and `says` is
// a phrase the error text must hold.
struct ReadCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    ReadFailure failure;
    const char* says;
};

// Google Test calls this to print a parameter, so a failing row is shown by its name rather than
// by its raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTable, GivesTheBytesOrSaysWhyNot) {
    const ReadCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.File("quest.txt");
    c.make(path);
    const auto read = ReadTextFile(path);
    EXPECT_EQ(read.failure, c.failure);
    // Bytes are present exactly when nothing failed.
    EXPECT_EQ(read.bytes.has_value(), c.failure == ReadFailure::None);
    if (c.failure != ReadFailure::None) {
        // Every error names the path as well as the reason.
        EXPECT_NE(read.error.find(path), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
        // The plain byte reader gives nothing for the same failures.
        EXPECT_EQ(morvane::shared::ReadFileBytes(path), std::nullopt);
    }
}

void Write(const std::string& path, const std::string& bytes) {
    // Binary mode writes the bytes as given, so "\r\n" stays two bytes on any platform.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The last argument turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTable,
    ::testing::Values(
        ReadCase{"regular", [](const std::string& p) { Write(p, "<HEADER>\r\n"); },
                 ReadFailure::None, ""},
        ReadCase{"missing", [](const std::string&) {}, ReadFailure::Missing, "does not exist"},
        ReadCase{"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
                 ReadFailure::NotAFile, "is a folder"},
        // Opening a FIFO must not wait for a writer.
        ReadCase{"fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); },
                 ReadFailure::NotAFile, "not an ordinary file"},
        ReadCase{"one_byte_over_the_limit",
                 [](const std::string& p) {
                     Write(p, "");
                     // The empty file is grown past the limit by one byte, so the size check is
                     // tested without writing that much data.
                     std::filesystem::resize_file(p, morvane::shared::kMaxTextFileBytes + 1);
                 },
                 ReadFailure::TooLarge, "larger than 256 MiB"},
        ReadCase{"eight_gigabytes_sparse",
                 [](const std::string& p) {
                     Write(p, "");
                     // 8ull << 30 is 8 GiB in a sparse file, which takes almost no disk; the
                     // reader must refuse it by its size.
                     std::filesystem::resize_file(p, 8ull << 30);
                 },
                 ReadFailure::TooLarge, "larger than 256 MiB"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

}  // namespace
