// A quest file read, edited as UTF-8 and saved: the encoding and the line
// breaks of the file stay, and only the edited bytes change.
#include "studio/quest_document.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "shared/atomic_file.h"
#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

namespace morvane::studio {
namespace {

using test_support::ReadBytes;
using test_support::TempDir;

TEST(DominantLineBreak, CountsEachKind) {
    struct Row {
        const char* name;
        std::string bytes;
        LineBreak expected;
    };
    const Row rows[] = {
        {"crlf", "a\r\nb\r\nc\n", LineBreak::CrLf},
        {"lf", "a\nb\nc\r\n", LineBreak::Lf},
        {"cr", "a\rb\rc", LineBreak::Cr},
        {"none", "abc", LineBreak::CrLf},
        {"tie keeps crlf", "a\r\nb\n", LineBreak::CrLf},
        {"crlf and cr tie: crlf", "a\r\nb\rc", LineBreak::CrLf},
        {"lf and cr tie: lf", "a\nb\rc", LineBreak::Lf},
        {"all three tie: crlf", "a\r\nb\nc\rd", LineBreak::CrLf},
        {"lf and cr tie above crlf: lf", "a\nb\nc\rd\re\r\n", LineBreak::Lf},
        {"one more cr wins", "a\nb\rc\rd\r\n", LineBreak::Cr},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DominantLineBreak(row.bytes), row.expected) << row.name;
}

TEST(QuestDocument, Cp1251FileEditedAndSavedChangesOnlyTheEditedBytes) {
    TempDir dir;
    const std::string original =
        ReadBytes((test_support::SourceDir() / "tests/fixtures/cp1251/main.txt").string());
    const std::string path = dir.Write("main.txt", original);
    QuestDocument document = QuestDocument::Load(path, nullptr);
    ASSERT_EQ(document.GetEncoding(), Encoding::Legacy);
    EXPECT_EQ(document.GetLineBreak(), LineBreak::CrLf);

    std::string text = document.EditorText();
    // "Name=Старый замок" gains a word in Cyrillic.
    const std::string marker = "Name=";
    const std::size_t at = text.find(marker) + marker.size();
    text.insert(at, "\xD0\x9D\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB9 ");  // "Новый "
    std::string error;
    ASSERT_TRUE(document.Save(text, &error)) << error;

    const std::string saved = ReadBytes(path);
    const std::size_t byte_at = original.find(marker) + marker.size();
    // Five Windows-1251 letters and a blank went in; nothing else moved.
    EXPECT_EQ(saved.size(), original.size() + 6);
    EXPECT_EQ(saved.substr(0, byte_at), original.substr(0, byte_at));
    EXPECT_EQ(saved.substr(byte_at, 6), "\xCD\xEE\xE2\xFB\xE9 ");
    EXPECT_EQ(saved.substr(byte_at + 6), original.substr(byte_at));
    EXPECT_EQ(document.DiskBytes(), saved);
    EXPECT_FALSE(document.ChangedOnDisk());
}

TEST(QuestDocument, UnchangedTextSavesTheSameBytes) {
    struct Row {
        const char* name;
        std::string bytes;
    };
    const Row rows[] = {
        {"utf8 lf", "<LOC_ 1>\nTitle=Caf\xC3\xA9\n"},
        {"cp1251 crlf", "<LOC_ 1>\r\nTitle=\xCA\xEE\xF2\r\n"},
        {"mixed breaks", "<LOC_ 1>\r\nTitle=x\nN=0\r"},
        {"undefined byte 0x98", "Title=\x98\xC0\r\n"},
    };
    for (const Row& row : rows) {
        TempDir dir;
        const std::string path = dir.Write("f.txt", row.bytes);
        QuestDocument document = QuestDocument::Load(path, nullptr);
        std::string error;
        ASSERT_TRUE(document.Save(document.EditorText(), &error)) << row.name << ": " << error;
        EXPECT_EQ(ReadBytes(path), row.bytes) << row.name;
    }
}

TEST(QuestDocument, RefusesTextTheCodePageCannotHold) {
    TempDir dir;
    const std::string bytes = "Title=\xCA\xEE\xF2\r\n";
    const std::string path = dir.Write("f.txt", bytes);
    QuestDocument document = QuestDocument::Load(path, nullptr);
    std::string error;
    // A Chinese character has no place in Windows-1251.
    EXPECT_FALSE(document.Save(document.EditorText() + "\xE4\xB8\xAD", &error));
    EXPECT_NE(error.find("\xE4\xB8\xAD"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(document.DiskBytes(), bytes);
}

TEST(QuestDocument, SeesAChangeOnTheDisk) {
    TempDir dir;
    const std::string path = dir.Write("f.txt", "Title=a\r\n");
    QuestDocument document = QuestDocument::Load(path, nullptr);
    EXPECT_FALSE(document.ChangedOnDisk());
    dir.Write("f.txt", "Title=b\r\n");
    std::optional<std::string> now;
    EXPECT_TRUE(document.ChangedOnDisk(&now));
    EXPECT_EQ(now, "Title=b\r\n");
    document.Adopt(*now);
    EXPECT_FALSE(document.ChangedOnDisk());
}

TEST(QuestDocument, MissingFileReportsWhy) {
    TempDir dir;
    std::string error;
    const QuestDocument document = QuestDocument::Load(dir.File("none.txt"), &error);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(document.DiskBytes().empty());
}

// Another program rewrites the file in the other encoding: the document
// read again shows its letters and saves in the encoding the disk has now.
TEST(QuestDocument, ReadAgainAfterAnotherProgramChangedTheEncoding) {
    struct Row {
        const char* name;
        std::string before;
        std::string after;
        Encoding encoding_after;
    };
    // "Title=Кот" in UTF-8 and in Windows-1251.
    const std::string utf8 = "Title=\xD0\x9A\xD0\xBE\xD1\x82\r\n";
    const std::string cp1251 = "Title=\xCA\xEE\xF2\r\n";
    const Row rows[] = {
        {"utf-8 rewritten in cp1251", utf8, cp1251, Encoding::Legacy},
        {"cp1251 rewritten in utf-8", cp1251, utf8, Encoding::Utf8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const std::string path = dir.Write("f.txt", row.before);
        QuestDocument document = QuestDocument::Load(path, nullptr);
        ASSERT_NE(document.GetEncoding(), row.encoding_after);
        dir.Write("f.txt", row.after);
        std::optional<std::string> now;
        ASSERT_TRUE(document.ChangedOnDisk(&now));
        document.Adopt(*now);
        EXPECT_EQ(document.GetEncoding(), row.encoding_after);
        EXPECT_EQ(document.EditorText(), utf8);
        std::string error;
        ASSERT_TRUE(document.Save(document.EditorText() + "N=0\r\n", &error)) << error;
        EXPECT_EQ(ReadBytes(path), row.after + "N=0\r\n");
    }
}

class FolderSync : public ::testing::Test {
  protected:
    void TearDown() override { shared::atomic_file_testing::FailCall(0, 0); }
};

// The file was replaced but its folder could not be synced: the text is on
// the disk, so the save stands (the editor may count it saved) and says
// what a crash could still undo; a failure before the replacing keeps the
// old file and the old DiskBytes and says why.
TEST_F(FolderSync, ASaveWhoseFolderCannotBeSyncedStandsWithAWarning) {
    namespace seam = shared::atomic_file_testing;
    TempDir dir;
    const std::string path = dir.Write("f.txt", "Title=a\r\n");
    QuestDocument document = QuestDocument::Load(path, nullptr);
    std::string error;
    std::string warning;
    seam::FailCall(0, 0);
    ASSERT_TRUE(document.Save("Title=b\r\n", &error, &warning)) << error;
    EXPECT_TRUE(warning.empty()) << warning;
    const int calls = seam::CallsMade();  // the last one syncs the folder

    seam::FailCall(calls, EIO);
    ASSERT_TRUE(document.Save("Title=c\r\n", &error, &warning)) << error;
    EXPECT_EQ(ReadBytes(path), "Title=c\r\n");
    EXPECT_EQ(document.DiskBytes(), "Title=c\r\n");
    EXPECT_FALSE(document.ChangedOnDisk());
    EXPECT_NE(warning.find("folder could not be synced"), std::string::npos) << warning;

    seam::FailCall(1, EIO);
    error.clear();
    EXPECT_FALSE(document.Save("Title=d\r\n", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadBytes(path), "Title=c\r\n");
    EXPECT_EQ(document.DiskBytes(), "Title=c\r\n");
}

}  // namespace
}  // namespace morvane::studio
