// The resource files' list in the main file, byte for byte (a file added,
// renamed and removed, the other lines untouched), and the disk's side: a
// new name checked and completed, an empty file written, a file renamed
// without writing over another.
#include "studio/resource_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "studio/structure_edits.h"
#include "tests/support/temp_dir.h"

namespace morvane::studio {
namespace {

using test_support::ReadBytes;
using test_support::TempDir;

// A main file whose <RESFILES> section holds `list` (its lines after the
// header), between a header and variables; "\n" becomes `line_break`.
std::string MainWith(const std::string& list, const std::string& line_break = "\r\n") {
    // Builds the text with line feeds first, so the wanted results below can be written the same
    // way and converted just like the input.
    const std::string text = "<HEADER>\nName=R\n<RESFILES>\n" + list +
                             "<VARIABLES>\nNum= 1\nVar 1A=gold\nVar 1N=0\n<END>\n";
    std::string out;
    // Every '\n' becomes `line_break`, so the default gives CRLF lines throughout, matching the
    // LineBreak::CrLf most edits are told to use.
    for (const char c : text)
        out += c == '\n' ? line_break : std::string(1, c);
    return out;
}

// A list whose count line agrees with its three entries; most rows start from it.
const std::string kThree = "Num= 3\nRes 1=a.txt\nRes 2=b.txt\nRes 3=c.txt\n";

// Each row applies one edit and compares the whole file byte for byte: an add raises "Num=" and
// writes the next numbered entry, a remove lowers it and renumbers the later entries down
// (removing 2 of three turns "Res 3=c.txt" into "Res 2=c.txt"), and index 0, an index past the
// count, or a main file without the section returns the text unchanged.
TEST(ResourceList, EditsChangeOnlyTheirLines) {
    struct Row {
        const char* name;
        std::string main;
        // Held as std::function so rows with different lambdas share one type.
        std::function<std::string(const std::string&)> edit;
        std::string wanted;
    };
    // Adding over "Res 2=old.txt" when the count is 1 writes the new entry in that line's place,
    // since the count, not the lines present, marks where the list ends.
    const Row rows[] = {
        {"add behind the last", MainWith(kThree),
         [](const std::string& m) { return AddResourceFile(m, "d.txt", LineBreak::CrLf); },
         MainWith("Num= 4\nRes 1=a.txt\nRes 2=b.txt\nRes 3=c.txt\nRes 4=d.txt\n")},
        {"add to an empty list", MainWith("Num= 0\n"),
         [](const std::string& m) { return AddResourceFile(m, "a.txt", LineBreak::CrLf); },
         MainWith("Num= 1\nRes 1=a.txt\n")},
        {"add with line feeds", MainWith(kThree, "\n"),
         [](const std::string& m) { return AddResourceFile(m, "d.txt", LineBreak::Lf); },
         MainWith("Num= 4\nRes 1=a.txt\nRes 2=b.txt\nRes 3=c.txt\nRes 4=d.txt\n", "\n")},
        {"add over a line past the count", MainWith("Num= 1\nRes 1=a.txt\nRes 2=old.txt\n"),
         [](const std::string& m) { return AddResourceFile(m, "b.txt", LineBreak::CrLf); },
         MainWith("Num= 2\nRes 1=a.txt\nRes 2=b.txt\n")},
        {"add without the section", "<HEADER>\r\nName=R\r\n",
         [](const std::string& m) { return AddResourceFile(m, "a.txt", LineBreak::CrLf); },
         "<HEADER>\r\nName=R\r\n"},
        {"rename the middle", MainWith(kThree),
         [](const std::string& m) { return RenameResourceFile(m, 2, "yard.txt", LineBreak::CrLf); },
         MainWith("Num= 3\nRes 1=a.txt\nRes 2=yard.txt\nRes 3=c.txt\n")},
        {"rename past the count", MainWith(kThree),
         [](const std::string& m) { return RenameResourceFile(m, 4, "x.txt", LineBreak::CrLf); },
         MainWith(kThree)},
        {"rename index 0", MainWith(kThree),
         [](const std::string& m) { return RenameResourceFile(m, 0, "x.txt", LineBreak::CrLf); },
         MainWith(kThree)},
        {"remove the first", MainWith(kThree),
         [](const std::string& m) { return RemoveResourceFile(m, 1, LineBreak::CrLf); },
         MainWith("Num= 2\nRes 1=b.txt\nRes 2=c.txt\n")},
        {"remove the middle", MainWith(kThree),
         [](const std::string& m) { return RemoveResourceFile(m, 2, LineBreak::CrLf); },
         MainWith("Num= 2\nRes 1=a.txt\nRes 2=c.txt\n")},
        {"remove the last", MainWith(kThree),
         [](const std::string& m) { return RemoveResourceFile(m, 3, LineBreak::CrLf); },
         MainWith("Num= 2\nRes 1=a.txt\nRes 2=b.txt\n")},
        {"remove the only one", MainWith("Num= 1\nRes 1=a.txt\n"),
         [](const std::string& m) { return RemoveResourceFile(m, 1, LineBreak::CrLf); },
         MainWith("Num= 0\n")},
        {"remove past the count", MainWith(kThree),
         [](const std::string& m) { return RemoveResourceFile(m, 4, LineBreak::CrLf); },
         MainWith(kThree)},
        // A line past the count is no entry the game reads: it stays.
        {"remove beside a line past the count",
         MainWith("Num= 2\nRes 1=a.txt\nRes 2=b.txt\nRes 3=old.txt\n"),
         [](const std::string& m) { return RemoveResourceFile(m, 1, LineBreak::CrLf); },
         MainWith("Num= 1\nRes 1=b.txt\nRes 3=old.txt\n")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.edit(row.main), row.wanted) << row.name;
}

// The checker reads the edited list as meant.
TEST(ResourceList, TheQuestReadsTheEditedList) {
    // Creates the four listed files, empty, in the quest's folder before any main file is read.
    TempDir dir;
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        dir.Write(name, "");
    // Writes `main` over main.txt and returns the resource names the quest reader finds, in their
    // listed order.
    const auto names = [&dir](const std::string& main) {
        dir.Write("main.txt", main);
        std::vector<std::string> listed;
        for (const quest::QuestFile& file :
             quest::ReadQuest(dir.path().string(), "main.txt").resources)
            listed.push_back(file.name);
        return listed;
    };
    std::string main = AddResourceFile(MainWith(kThree), "d.txt", LineBreak::CrLf);
    EXPECT_EQ(names(main), (std::vector<std::string>{"a.txt", "b.txt", "c.txt", "d.txt"}));
    // Removing entry 2 shifts c.txt to 2 and d.txt to 3, so renaming entry 3 below turns d.txt
    // into b.txt, giving a, c, b.
    main = RemoveResourceFile(main, 2, LineBreak::CrLf);
    EXPECT_EQ(names(main), (std::vector<std::string>{"a.txt", "c.txt", "d.txt"}));
    main = RenameResourceFile(main, 3, "b.txt", LineBreak::CrLf);
    EXPECT_EQ(names(main), (std::vector<std::string>{"a.txt", "c.txt", "b.txt"}));
}

// Surrounding blanks are trimmed and "cellar" gains ".txt", while "cellar.res" keeps its own
// ending and a name of only blanks comes back empty.
TEST(ResourceFiles, ANameIsCompletedAndChecked) {
    EXPECT_EQ(ResourceFileName("  cellar "), "cellar.txt");
    EXPECT_EQ(ResourceFileName("cellar.res"), "cellar.res");
    EXPECT_EQ(ResourceFileName(" \t"), "");

    // A quest listing Rooms.txt, with notes.txt on disk but not listed, so a new name can clash
    // with the list, the main file or the folder.
    TempDir dir;
    dir.Write("main.txt", MainWith("Num= 1\nRes 1=Rooms.txt\n"));
    dir.Write("Rooms.txt", "");
    dir.Write("notes.txt", "");
    const quest::Quest quest = quest::ReadQuest(dir.path().string(), "main.txt");
    struct Row {
        const char* name;
        std::string wanted;  // a part of the refusal; empty: accepted
    };
    // Matches ignore letter case: "rooms.txt" clashes with the listed Rooms.txt and "MAIN.TXT"
    // with main.txt; a folder part, "..", a leading dot and a drive colon each count as no plain
    // file name, and a tab is refused along with line breaks.
    const Row rows[] = {
        {"cellar.txt", ""},
        {"", "needs a name"},
        {"sub/cellar.txt", "no plain file name"},
        {"..", "no plain file name"},
        {".hidden.txt", "no plain file name"},
        {"c:x.txt", "no plain file name"},
        {"a\tb.txt", "no line breaks"},
        {"rooms.txt", "lists Rooms.txt already"},
        {"MAIN.TXT", "lists main.txt already"},
        {"notes.txt", "stands in the quest's folder already"},
    };
    for (const Row& row : rows) {
        // Only a part of the refusal is checked, so the wording around it can change without
        // breaking the test.
        const std::string refusal = ResourceNameRefusal(quest, row.name);
        if (row.wanted.empty())
            EXPECT_EQ(refusal, "") << row.name;
        else
            EXPECT_NE(refusal.find(row.wanted), std::string::npos) << row.name << ": " << refusal;
    }
}

// Creation succeeds only where no file stands yet; a refused file keeps its bytes.
TEST(ResourceFiles, CreatesAnEmptyFileButNeverOverAnother) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(CreateResourceFile(dir.File("new.txt"), &error)) << error;
    EXPECT_EQ(ReadBytes(dir.File("new.txt")), "");
    dir.Write("kept.txt", "<LOC_ 1>\r\n");
    EXPECT_FALSE(CreateResourceFile(dir.File("kept.txt"), &error));
    EXPECT_NE(error.find("exists already"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir.File("kept.txt")), "<LOC_ 1>\r\n");
    // A missing folder fails too; its error text is not checked here.
    EXPECT_FALSE(CreateResourceFile(dir.File("no/folder.txt"), &error));
}

// The rename refuses an existing target, leaving both files as they were, fails with "was not
// renamed" when the source is gone, and on success the old name disappears with its bytes now
// under the new one.
TEST(ResourceFiles, RenamesButNeverOverAnother) {
    TempDir dir;
    dir.Write("a.txt", "A");
    dir.Write("b.txt", "B");
    std::string error;
    EXPECT_FALSE(RenameQuestFile(dir.File("a.txt"), dir.File("b.txt"), &error));
    EXPECT_EQ(ReadBytes(dir.File("a.txt")), "A");
    EXPECT_EQ(ReadBytes(dir.File("b.txt")), "B");
    EXPECT_FALSE(RenameQuestFile(dir.File("gone.txt"), dir.File("c.txt"), &error));
    EXPECT_NE(error.find("was not renamed"), std::string::npos) << error;
    ASSERT_TRUE(RenameQuestFile(dir.File("a.txt"), dir.File("c.txt"), &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(dir.File("a.txt")));
    EXPECT_EQ(ReadBytes(dir.File("c.txt")), "A");
}

}  // namespace
}  // namespace morvane::studio
