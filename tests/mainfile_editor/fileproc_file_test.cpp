/*
 * Runs SetValue and AddValue on real files in a TempDir and checks the bytes left on disk. The
 * tests cover a successful edit, a missing path or a folder, a refused edit, and a rewrite that
 * FileSizeLimit cuts off partway. In each failing case the error wording is checked and the file,
 * or the missing path, is found just as it was. FilesIn counts the folder's entries, so a leftover
 * temporary file fails the tests.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "mainfile_editor/fileproc_edit.h"
#include "shared/fileproc.h"
#include "shared/preset.h"
#include "tests/mainfile_editor/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace morvane::shared;
using namespace morvane::test_support;

// A default-constructed directory_iterator is the end iterator. This counts only the folder's
// direct entries.
std::ptrdiff_t FilesIn(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

// The two AddValue calls each go behind the section's last line, so Var 1A and then Var 1N follow
// Num= in <VARIABLES>.
TEST(EditFile, SetValueAndAddValueRewriteTheFile) {
    TempDir dir;
    const std::string file = dir.Write("main.txt", PresetText());
    ASSERT_TRUE(morvane::mainfile_editor::SetValue(file, "<HEADER>", "Name", "Castle").ok);
    ASSERT_TRUE(morvane::mainfile_editor::AddValue(file, "<VARIABLES>", "Var 1A", "gold").ok);
    ASSERT_TRUE(morvane::mainfile_editor::AddValue(file, "<VARIABLES>", "Var 1N", "10").ok);
    EXPECT_EQ(ReadBytes(file),
              CrLfLines({"<HEADER>", "Name=Castle", "Author=", "BPSlots=", "VarShowed=", "VarPt=",
                         "MaxPt=", "About=", "<RESFILES>", "Num=", "<VARIABLES>",
                         "Num=", "Var 1A=gold", "Var 1N=10", "<END>"}));
    // GetValue reads the result back from the file, so the writer and this reader agree on the
    // format.
    EXPECT_EQ(morvane::shared::GetValue(file, "<HEADER>", "Name"), "Castle");
    EXPECT_EQ(FilesIn(dir.path()), 1);
}

// Both the error for a missing path and the error for a folder quote the path as it was given.
TEST(EditFile, MissingFileOrFolderIsReportedAndNothingIsCreated) {
    TempDir dir;
    const std::string missing = dir.File("absent.txt");
    const auto set = morvane::mainfile_editor::SetValue(missing, "<HEADER>", "Name", "x");
    EXPECT_FALSE(set.ok);
    EXPECT_EQ(set.error, "The file \"" + missing + "\" does not exist.");
    EXPECT_FALSE(morvane::mainfile_editor::AddValue(missing, "<RESFILES>", "Res 1", "x").ok);
    // The failing calls must not create the missing file.
    EXPECT_FALSE(std::filesystem::exists(missing));

    const std::string folder = dir.File("quest");
    std::filesystem::create_directory(folder);
    const auto add = morvane::mainfile_editor::AddValue(folder, "<RESFILES>", "Res 1", "x");
    EXPECT_FALSE(add.ok);
    EXPECT_EQ(add.error, "\"" + folder + "\" is a folder, not a file.");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(EditFile, RefusedSetValueLeavesTheFileUntouched) {
    TempDir dir;
    // Blank lines at the start would go if the file were rewritten.
    const std::string old_text = CrLfLines({"", "<HEADER>", "Name=", "<RESFILES>", "Author=x"});
    const std::string file = dir.Write("main.txt", old_text);
    // Author stands only in <RESFILES>, so the search in <HEADER> stops at that header and the
    // edit is refused. The file-level error puts the file name ahead of the text-level refusal.
    const auto result = morvane::mainfile_editor::SetValue(file, "<HEADER>", "Author", "Ann");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "The file \"" + file +
                                "\" was left as it was: the section <HEADER> holds no line with "
                                "the key Author.");
    EXPECT_EQ(ReadBytes(file), old_text);
}

// The existing 116-byte preset is larger than the 64-byte limit. Only the rewrite, which carries a
// 500-byte About value, writes past the limit and so fails partway.
TEST(EditFile, WriteFailingMidwayLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string old_text = PresetText();
    const std::string file = dir.Write("main.txt", old_text);
    morvane::shared::WriteResult result;
    {
        // The limit lasts only for this block, so reading the file back and removing the folder
        // afterwards are not limited.
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.Active());
        result =
            morvane::mainfile_editor::SetValue(file, "<HEADER>", "About", std::string(500, 'a'));
    }
    EXPECT_FALSE(result.ok);
    // The end of the message depends on the system's write error, so only the fixed part is looked
    // for.
    EXPECT_NE(result.error.find("\"" + file + "\" was left as it was"), std::string::npos)
        << result.error;
    EXPECT_EQ(ReadBytes(file), old_text);
    EXPECT_EQ(FilesIn(dir.path()), 1);  // no temporary file left behind
}

}  // namespace
