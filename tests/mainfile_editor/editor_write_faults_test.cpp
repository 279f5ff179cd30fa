// Every write of the main file editor fails at each of its system calls in
// turn: the old file stays whole, no temporary file is left, and the failure
// is reported.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "mainfile_editor/fileproc_edit.h"
#include "mainfile_editor/form1_logic.h"
#include "shared/atomic_file.h"
#include "shared/preset.h"
#include "tests/mainfile_editor/scripted_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace seam = morvane::shared::atomic_file_testing;
using morvane::test_support::ReadBytes;
using morvane::test_support::TempDir;

const char kOldMain[] =
    "<HEADER>\r\nName=Old\r\nAuthor=Ann\r\n<RESFILES>\r\nNum= 0\r\n<VARIABLES>\r\nNum= 0\r\n"
    "<END>\r\n";

std::ptrdiff_t FilesIn(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

// One write of the editor on the file `path`: the error it reports, empty
// when it succeeded.
struct EditorWrite {
    const char* name;
    std::function<std::string(const std::string& path)> write;
};

void PrintTo(const EditorWrite& c, std::ostream* out) {
    *out << c.name;
}

class FailingEditorWrite : public ::testing::TestWithParam<EditorWrite> {
  protected:
    void TearDown() override { seam::FailCall(0, 0); }
};

TEST_P(FailingEditorWrite, LeavesTheOldFileWholeAndSaysSo) {
    const EditorWrite& c = GetParam();
    TempDir dir;
    const std::string probe = dir.Write("probe.txt", kOldMain);
    seam::FailCall(0, 0);
    ASSERT_EQ(c.write(probe), "");
    const int calls = seam::CallsMade();
    ASSERT_GE(calls, 6);
    std::filesystem::remove(probe);
    const std::string file = dir.Write("main.txt", kOldMain);
    for (int failing = 1; failing <= calls; ++failing) {
        SCOPED_TRACE("failing call " + std::to_string(failing));
        seam::FailCall(failing, ENOSPC);
        const std::string error = c.write(file);
        seam::FailCall(0, 0);
        EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
        if (ReadBytes(file) != kOldMain) {
            // Only a failed sync of the folder comes after the rename.
            EXPECT_NE(error.find("was written"), std::string::npos) << error;
            dir.Write("main.txt", kOldMain);
        }
        EXPECT_EQ(FilesIn(dir.path()), 1);
    }
}

std::string ErrorOf(const morvane::shared::WriteResult& result) {
    return result.ok ? "" : result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FailingEditorWrite,
    ::testing::Values(EditorWrite{"set_value",
                                  [](const std::string& path) {
                                      return ErrorOf(morvane::mainfile_editor::SetValue(
                                          path, "<HEADER>", "Name", "New"));
                                  }},
                      EditorWrite{"add_value",
                                  [](const std::string& path) {
                                      return ErrorOf(morvane::mainfile_editor::AddValue(
                                          path, "<RESFILES>", "Res 1", "a.txt"));
                                  }},
                      EditorWrite{"make_preset",
                                  [](const std::string& path) {
                                      morvane::test_support::ScriptedMainFileEditorScreen screen;
                                      morvane::mainfile_editor::MainFileEditor logic{screen};
                                      logic.FormLoad();
                                      logic.ChangeCurrentFile(path);
                                      // The file holds a quest: the author
                                      // is asked first and says Yes.
                                      screen.AnswerYesNo({true});
                                      logic.MakePreset();
                                      return screen.messages.empty() ? std::string()
                                                                     : screen.messages[0].text;
                                  }}),
    [](const ::testing::TestParamInfo<EditorWrite>& info) { return info.param.name; });

// Names as long as a file name may be.
TEST(EditorWrite, AMainFileWithA255ByteNameIsEdited) {
    TempDir dir;
    const std::string file = dir.Write(std::string(255, 'm'), kOldMain);
    const auto result = morvane::mainfile_editor::SetValue(file, "<HEADER>", "Name", "New");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_NE(ReadBytes(file).find("Name=New\r\n"), std::string::npos);
    EXPECT_EQ(FilesIn(dir.path()), 1);
}

}  // namespace
