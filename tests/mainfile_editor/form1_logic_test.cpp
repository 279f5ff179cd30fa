/*
 * Tests MainFileEditor, the logic behind the main file editor's buttons, against a
 * ScriptedMainFileEditorScreen in place of the window. The screen hands out queued answers to
 * input boxes and yes/no boxes and records every question and message, so each test checks both
 * what was asked and the bytes written. The fixture runs FormLoad, and each test then picks a
 * current file with ChangeCurrentFile before pressing buttons; NewMainFile does Change on a fresh
 * name followed by Make Preset. The tests cover the order of questions and writes, refusals that
 * must leave the file and the current file unchanged, and the wording of every message.
 */
#include "mainfile_editor/form1_logic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "shared/fileproc.h"
#include "shared/preset.h"
#include "tests/mainfile_editor/file_size_limit.h"
#include "tests/mainfile_editor/scripted_screen.h"
#include "tests/support/file_rights_of_nobody.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace morvane::mainfile_editor;
using namespace morvane::shared;
using namespace morvane::test_support;
using EditorBox = ScriptedMainFileEditorScreen::EditorBox;

// The eight header lines that begin PresetText. WithPresetHeader adds them ahead of the given
// lines, so each expectation spells out only the sections after the header.
const std::vector<std::string> kPresetHeaderLines = {
    "<HEADER>", "Name=", "Author=", "BPSlots=", "VarShowed=", "VarPt=", "MaxPt=", "About="};

std::vector<std::string> WithPresetHeader(const std::vector<std::string>& rest) {
    std::vector<std::string> lines = kPresetHeaderLines;
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

class Form1LogicTest : public ::testing::Test {
  protected:
    // FormLoad runs ahead of every test body, before any button is pressed.
    Form1LogicTest() { logic.FormLoad(); }

    // Change on a name that does not exist yet, then Make Preset.
    std::string NewMainFile(const std::string& name = "main.txt") {
        // File only builds the path: no file exists yet when Change is pressed.
        const std::string file = dir.File(name);
        // A name that does not exist yet gives no header values, yet it still becomes the current
        // file.
        EXPECT_FALSE(logic.ChangeCurrentFile(file).has_value());
        EXPECT_EQ(logic.CurFile(), file);
        // A successful Make Preset returns the empty header values for the boxes.
        EXPECT_EQ(logic.MakePreset(), HeaderValues{});
        return file;
    }

    TempDir dir;
    // Members are built in declaration order, so screen already exists when logic is built from
    // it.
    ScriptedMainFileEditorScreen screen;
    MainFileEditor logic{screen};
};

TEST_F(Form1LogicTest, NewNameThenMakePresetCreatesThePreset) {
    const std::string file = NewMainFile();
    EXPECT_EQ(ReadBytes(file), PresetText());
    // 116 bytes is 13 preset lines of 8, 5, 7, 8, 10, 6, 6, 6, 10, 4, 11, 4 and 5 characters,
    // which add up to 90, plus 13 CR LF pairs.
    EXPECT_EQ(ReadBytes(file).size(), 116u);
    EXPECT_TRUE(screen.messages.empty());
}

TEST_F(Form1LogicTest, AddingTwoFilesAndAVariableGivesTheExampleLines) {
    const std::string file = NewMainFile();
    // The answers are used in the order the questions come: two file names, then a variable's name
    // and its value.
    screen.Answer({"town.txt", "forest.txt", "gold", "10"});
    logic.AddResourceFile();
    logic.AddResourceFile();
    logic.AddVariable();
    // Each count is written with a leading blank, as in "Num= 2". The A key holds the variable's
    // name and the N key holds its value.
    EXPECT_EQ(ReadBytes(file),
              CrLfLines(WithPresetHeader({"<RESFILES>", "Num= 2", "Res 1=town.txt",
                                          "Res 2=forest.txt", "<VARIABLES>", "Num= 1",
                                          "Var 1A=gold", "Var 1N=10", "<END>"})));
    const std::vector<EditorBox> asked = {{"Enter file name", "ResFile"},
                                          {"Enter file name", "ResFile"},
                                          {"Enter variable name", "Variable"},
                                          {"Enter variable znachenie", "Variable"}};
    EXPECT_EQ(screen.questions, asked);
    EXPECT_TRUE(screen.messages.empty());
    EXPECT_EQ(logic.CurFile(), file);
}

// The keys are numbered plainly, so Res 10 follows Res 9 directly. The count " 10" keeps its
// leading blank.
TEST_F(Form1LogicTest, TheTenthResourceFileIsRes10) {
    const std::string file = NewMainFile();
    for (int i = 1; i <= 10; ++i) {
        screen.Answer({"f" + std::to_string(i) + ".txt"});
        logic.AddResourceFile();
    }
    EXPECT_EQ(morvane::shared::GetValue(file, "<RESFILES>", "Num"), " 10");
    EXPECT_NE(ReadBytes(file).find("\r\nRes 9=f9.txt\r\nRes 10=f10.txt\r\n<VARIABLES>\r\n"),
              std::string::npos);
}

// An empty answer, as from a cancelled box, still raises the count and is written as an empty
// value. Three answers serve one file name, one variable name and one value.
TEST_F(Form1LogicTest, CancelledAnswersStillCountUpAndAreWrittenEmpty) {
    const std::string file = NewMainFile();
    screen.Answer({"", "", ""});
    logic.AddResourceFile();
    logic.AddVariable();
    EXPECT_EQ(ReadBytes(file),
              CrLfLines(WithPresetHeader({"<RESFILES>", "Num= 1", "Res 1=", "<VARIABLES>", "Num= 1",
                                          "Var 1A=", "Var 1N=", "<END>"})));
}

TEST_F(Form1LogicTest, BothQuestionsOfAddVariableComeBeforeAnythingIsWritten) {
    const std::string file = NewMainFile();
    // OnAsk runs at every question. The file must still hold the plain preset then, which shows
    // that nothing is written between the name question and the value question.
    screen.OnAsk([&] { EXPECT_EQ(ReadBytes(file), PresetText()); });
    screen.Answer({"gold", "3.5"});
    logic.AddVariable();
    // The value is stored as typed, with no conversion to a number.
    EXPECT_EQ(morvane::shared::GetValue(file, "<VARIABLES>", "Var 1N"), "3.5");
}

// A name declared already: the game would use only the second one, so the
// author is asked first; No adds nothing and asks no value.
TEST_F(Form1LogicTest, AddVariableAsksBeforeItDeclaresANameTwice) {
    const std::string file = NewMainFile();
    // The third answer is the name for the second Add Variable. Answering No then ends the call
    // before any value is asked.
    screen.Answer({"key", "1", "key"});
    logic.AddVariable();
    const std::string one_key = ReadBytes(file);
    screen.AnswerYesNo({false});
    logic.AddVariable();
    EXPECT_EQ(ReadBytes(file), one_key);
    ASSERT_EQ(screen.yes_no_questions.size(), 1u);
    EXPECT_EQ(screen.yes_no_questions[0].title, "HEDRELL");
    EXPECT_NE(screen.yes_no_questions[0].text.find("\"key\" is declared already (Var 1A)"),
              std::string::npos)
        << screen.yes_no_questions[0].text;
    EXPECT_EQ(screen.questions.size(), 3u);  // no value asked after No

    // With Yes, the name is declared again under the next number, Var 2A.
    screen.Answer({"key", "0"});
    screen.AnswerYesNo({true});
    logic.AddVariable();
    EXPECT_EQ(ReadBytes(file), CrLfLines(WithPresetHeader({"<RESFILES>", "Num=", "<VARIABLES>",
                                                           "Num= 2", "Var 1A=key", "Var 1N=1",
                                                           "Var 2A=key", "Var 2N=0", "<END>"})));
    // A new name is not asked about.
    screen.Answer({"gold", "0"});
    logic.AddVariable();
    // The two yes/no boxes came from the earlier No and Yes. The new name gold did not add a
    // third.
    EXPECT_EQ(screen.yes_no_questions.size(), 2u);
    // Every queued answer was used, so no question was skipped or asked twice.
    EXPECT_TRUE(screen.AllAnswered());
    EXPECT_TRUE(screen.messages.empty());
}

// Each button, pressed while there is no current file, must show exactly this one message.
// MakePreset and ChangeHeader also return no header values.
TEST_F(Form1LogicTest, ButtonsWithoutACurrentFileSaySoAndTouchNothing) {
    const std::vector<std::pair<const char*, std::function<void()>>> buttons = {
        {"Make Preset", [&] { EXPECT_FALSE(logic.MakePreset()); }},
        {"Add Resourse File", [&] { logic.AddResourceFile(); }},
        {"Add Variable", [&] { logic.AddVariable(); }},
        {"Header Change", [&] { EXPECT_FALSE(logic.ChangeHeader(HeaderValues{})); }},
    };
    for (const auto& [name, press] : buttons) {
        screen.messages.clear();
        press();
        ASSERT_EQ(screen.messages.size(), 1u) << name;
        EXPECT_EQ(screen.messages[0],
                  (EditorBox{"No main file is chosen: type its name beside \"Current file:\" and "
                             "press Change.",
                             "HEDRELL"}))
            << name;
    }
    EXPECT_TRUE(screen.questions.empty());
    EXPECT_EQ(logic.CurFile(), "");
    // The temp folder stays empty: no button created a file.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Each refused name shows one message and keeps the earlier current file. A name with * or ? is
// refused as a wildcard, and /dev/null is refused because it is a device, not an ordinary file.
TEST_F(Form1LogicTest, ChangeRefusesWhatIsNoFileAndKeepsTheCurrentOne) {
    const std::string file = NewMainFile();
    const std::string folder = dir.File("quest");
    std::filesystem::create_directory(folder);
    const struct {
        std::string typed;
        std::string message;
    } cases[] = {
        {"", "Type the name of a main file beside \"Current file:\", then press Change."},
        {dir.File("*.txt"), "\"" + dir.File("*.txt") +
                                "\" holds the wildcard character * or ?: type the name of "
                                "one file."},
        {dir.File("main?.txt"), "\"" + dir.File("main?.txt") +
                                    "\" holds the wildcard character * or ?: type the name of "
                                    "one file."},
        {folder, "\"" + folder + "\" is a folder, not a file."},
        {"/dev/null", "\"/dev/null\" is not an ordinary file."},
    };
    for (const auto& c : cases) {
        screen.messages.clear();
        EXPECT_FALSE(logic.ChangeCurrentFile(c.typed).has_value()) << c.typed;
        ASSERT_EQ(screen.messages.size(), 1u) << c.typed;
        EXPECT_EQ(screen.messages[0].text, c.message);
        EXPECT_EQ(logic.CurFile(), file);
    }
}

TEST_F(Form1LogicTest, ChangeLoadsTheHeaderOfAnExistingFile) {
    const std::string castle =
        dir.Write("castle.txt",
                  CrLfLines({"<HEADER>", "Name=Castle", "Author=Ann", "BPSlots=4", "VarShowed=gold",
                             "VarPt=pts", "MaxPt=100", "About=A tale = old", "<END>"}));
    // Only the first "=" splits the key from its value, so "About=A tale = old" gives "A tale =
    // old".
    EXPECT_EQ(logic.ChangeCurrentFile(castle),
              (HeaderValues{"Castle", "Ann", "4", "gold", "pts", "100", "A tale = old"}));
    EXPECT_EQ(logic.CurFile(), castle);
    // A file without a header section shows empty boxes.
    const std::string bare = dir.Write("bare.txt", CrLfLines({"<RESFILES>", "Num= 0"}));
    EXPECT_EQ(logic.ChangeCurrentFile(bare), HeaderValues{});
    EXPECT_TRUE(screen.messages.empty());
}

TEST_F(Form1LogicTest, HeaderChangeWritesAllSevenKeysAndReloads) {
    const std::string file = NewMainFile();
    const HeaderValues typed = {"Castle", "Ann", "4", "gold", "pts", "100", "About = this"};
    // The reloaded values are returned for the boxes, here equal to the values typed.
    EXPECT_EQ(logic.ChangeHeader(typed), typed);
    EXPECT_EQ(ReadBytes(file),
              CrLfLines({"<HEADER>", "Name=Castle", "Author=Ann", "BPSlots=4", "VarShowed=gold",
                         "VarPt=pts", "MaxPt=100", "About=About = this", "<RESFILES>",
                         "Num=", "<VARIABLES>", "Num=", "<END>"}));
    // Writing empty values gives back PresetText byte for byte, so the rewrite changes no other
    // line.
    EXPECT_EQ(logic.ChangeHeader(HeaderValues{}), HeaderValues{});
    EXPECT_EQ(ReadBytes(file), PresetText());
}

// The header lacks BPSlots, so the whole change is refused even though Name and Author could be
// set. Nothing is written, and the message names the first missing key.
TEST_F(Form1LogicTest, HeaderChangeThatCannotBeMadeLeavesTheFileWhole) {
    const std::string old_text = CrLfLines({"<HEADER>", "Name=", "Author=", "<END>"});
    const std::string file = dir.Write("short.txt", old_text);
    ASSERT_TRUE(logic.ChangeCurrentFile(file));
    const HeaderValues typed = {"Castle", "Ann", "4", "gold", "pts", "100", "x"};
    EXPECT_FALSE(logic.ChangeHeader(typed));
    ASSERT_EQ(screen.messages.size(), 1u);
    EXPECT_EQ(screen.messages[0].text,
              "The file \"" + file +
                  "\" was left as it was: the section <HEADER> holds no line with the key "
                  "BPSlots.");
    EXPECT_EQ(ReadBytes(file), old_text);

    HeaderValues broken{};
    // A line break in any one value is refused as well, with a second message and the file
    // unchanged.
    broken[0] = "two\nlines";
    EXPECT_FALSE(logic.ChangeHeader(broken));
    EXPECT_EQ(screen.messages.size(), 2u);
    EXPECT_EQ(ReadBytes(file), old_text);
}

// Each row holds a file that an Add button must refuse before asking anything. The rows cover a
// missing Num, a count below 0, 32767 just past the top of the range, a number too long to parse,
// and a missing section, the last including an empty file.
TEST_F(Form1LogicTest, AddButtonsCheckTheSectionAndItsCountBeforeAsking) {
    using Press = void (MainFileEditor::*)();
    constexpr Press kAddFile = &MainFileEditor::AddResourceFile;
    constexpr Press kAddVariable = &MainFileEditor::AddVariable;
    const struct {
        Press press;
        const char* text;
        const char* message_end;
    } cases[] = {
        {kAddFile, "<RESFILES>\r\nRes 1=a.txt\r\n<END>\r\n",
         "the section <RESFILES> holds no line with the key Num."},
        {kAddFile, "<RESFILES>\r\nNum=-1\r\n<END>\r\n",
         "its count Num=-1 in <RESFILES> is not a count from 0 to 32766."},
        {kAddFile, "<RESFILES>\r\nNum= 32767\r\n<END>\r\n",
         "its count Num= 32767 in <RESFILES> is not a count from 0 to 32766."},
        {kAddFile, "<RESFILES>\r\nNum=99999999999999999999\r\n<END>\r\n",
         "its count Num=99999999999999999999 in <RESFILES> is not a count from 0 to 32766."},
        {kAddFile, "<HEADER>\r\n<VARIABLES>\r\nNum= 0\r\n<END>\r\n",
         "it has no section <RESFILES>: Make Preset writes a main file with every section."},
        {kAddVariable, "<HEADER>\r\n<RESFILES>\r\nNum= 0\r\n<END>\r\n",
         "it has no section <VARIABLES>: Make Preset writes a main file with every section."},
        {kAddVariable, "",
         "it has no section <VARIABLES>: Make Preset writes a main file with every section."},
    };
    for (const auto& c : cases) {
        const std::string file = dir.Write("odd.txt", c.text);
        ASSERT_TRUE(logic.ChangeCurrentFile(file));
        screen.messages.clear();
        (logic.*c.press)();
        ASSERT_EQ(screen.messages.size(), 1u) << c.text;
        EXPECT_EQ(screen.messages[0].text,
                  "The file \"" + file + "\" was left as it was: " + c.message_end);
        // The file keeps its exact bytes after each refusal.
        EXPECT_EQ(ReadBytes(file), c.text);
    }
    EXPECT_TRUE(screen.questions.empty());
}

// The file is deleted after Change. The buttons then report that it is gone and do not write it
// again, while the current file keeps its path.
TEST_F(Form1LogicTest, FileGoneSinceChangeIsReportedAndNotMadeAgain) {
    const std::string file = NewMainFile();
    std::filesystem::remove(file);
    for (auto press : {&MainFileEditor::AddResourceFile, &MainFileEditor::AddVariable}) {
        screen.messages.clear();
        (logic.*press)();
        ASSERT_EQ(screen.messages.size(), 1u);
        EXPECT_EQ(screen.messages[0].text, "The file \"" + file + "\" does not exist.");
    }
    EXPECT_FALSE(logic.ChangeHeader(HeaderValues{}));
    EXPECT_TRUE(screen.questions.empty());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(logic.CurFile(), file);
}

// The question counts 16 lines: the 13 preset lines plus Res 1, Var 1A and Var 1N.
TEST_F(Form1LogicTest, MakePresetOverAQuestAsksAndYesReplacesTheWholeFile) {
    const std::string file = NewMainFile();
    screen.Answer({"town.txt", "gold", "10"});
    logic.AddResourceFile();
    logic.AddVariable();
    ASSERT_TRUE(logic.ChangeHeader({"Castle", "", "", "", "", "", ""}));
    screen.AnswerYesNo({true});
    EXPECT_EQ(logic.MakePreset(), HeaderValues{});
    EXPECT_EQ(ReadBytes(file), PresetText());
    ASSERT_EQ(screen.yes_no_questions.size(), 1u);
    EXPECT_EQ(screen.yes_no_questions[0],
              (EditorBox{"Make Preset writes the empty preset over the file \"" + file +
                             "\". Everything it holds now is lost: its 16 lines, with the header "
                             "values, 1 resource file and 1 variable.\n\nReplace the file with the "
                             "empty preset?",
                         "HEDRELL"}));
    EXPECT_TRUE(screen.messages.empty());
}

// Make Preset on what the current file holds: a question only where
// something would be lost, and No changes nothing.
TEST_F(Form1LogicTest, MakePresetAsksOnlyWhereSomethingWouldBeLost) {
    const std::string quest =
        CrLfLines({"<HEADER>", "Name=Castle", "<RESFILES>", "Num= 2", "Res 1=a.txt", "Res 2=b.txt",
                   "<VARIABLES>", "Num= 3", "Var 1A=a", "Var 1N=1", "<END>"});
    const struct {
        const char* name;
        std::optional<std::string> holds;  // nothing: no such file
        std::vector<bool> answers;         // the yes/no boxes' answers, one per box asked
        const char* lost;                  // what the question says is lost; "" when none
    } cases[] = {
        {"missing file", std::nullopt, {}, ""},
        {"empty file", "", {}, ""},
        {"the preset already", PresetText(), {}, ""},
        {"a quest, No",
         quest,
         {false},
         "its 11 lines, with the header values, 2 resource "
         "files and 3 variables"},
        {"a quest, Yes",
         quest,
         {true},
         "its 11 lines, with the header values, 2 resource "
         "files and 3 variables"},
        {"no main file, No", "notes\nmore", {false}, "its 2 lines"},
        {"the preset and one line more", PresetText() + "x", {false}, "its 14 lines"},
    };
    // Each row uses its own file name taken from the row's name, so rows cannot see each other's
    // files.
    for (const auto& c : cases) {
        const std::string file = dir.File(std::string(c.name) + ".txt");
        // A row with no content leaves the file missing.
        if (c.holds)
            dir.Write(std::string(c.name) + ".txt", *c.holds);
        // The return value is ignored, since a missing name still becomes the current file.
        logic.ChangeCurrentFile(file);
        ASSERT_EQ(logic.CurFile(), file) << c.name;
        screen.yes_no_questions.clear();
        screen.AnswerYesNo(c.answers);
        // Only a first answer of No makes MakePreset return nothing and keep the old bytes. For
        // the missing-file row no is false, so *c.holds is never read without a value.
        const bool no = !c.answers.empty() && !c.answers[0];
        EXPECT_EQ(logic.MakePreset().has_value(), !no) << c.name;
        EXPECT_EQ(ReadBytes(file), no ? *c.holds : PresetText()) << c.name;
        ASSERT_EQ(screen.yes_no_questions.size(), c.answers.size()) << c.name;
        if (!c.answers.empty()) {
            EXPECT_NE(screen.yes_no_questions[0].text.find("\"" + file + "\""), std::string::npos)
                << c.name;
            // The counts in the question come from the Num lines, not from the key lines: the
            // quest row has one Var pair, yet its question says 3 variables.
            EXPECT_NE(screen.yes_no_questions[0].text.find(c.lost), std::string::npos)
                << screen.yes_no_questions[0].text;
        }
        EXPECT_TRUE(screen.AllAnswered()) << c.name;
    }
    EXPECT_TRUE(screen.messages.empty());
}

TEST_F(Form1LogicTest, MakePresetOverAFileThatCannotBeReadAsksToo) {
    const std::string file = dir.Write("main.txt", "<HEADER>\r\nName=Castle\r\n");
    ASSERT_TRUE(logic.ChangeCurrentFile(file));
    // Clearing every permission bit makes the file unreadable. The question then says its content
    // is unknown, and answering No keeps it.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    {
        FileRightsOfNobody nobody;
        screen.AnswerYesNo({false});
        EXPECT_FALSE(logic.MakePreset());
    }
    ASSERT_EQ(screen.yes_no_questions.size(), 1u);
    EXPECT_EQ(screen.yes_no_questions[0].text,
              "Make Preset writes the empty preset over the file \"" + file +
                  "\", which cannot be read, so what it holds now is unknown and would be "
                  "lost.\n\nReplace the file with the empty preset?");
    // The rights are restored first, so the test can read the file back.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadBytes(file), "<HEADER>\r\nName=Castle\r\n");
}

TEST_F(Form1LogicTest, MakePresetOverAFolderIsRefused) {
    const std::string target = dir.File("main.txt");
    // Change on a name that does not exist returns no header values. The folder is made only
    // afterwards.
    ASSERT_FALSE(logic.ChangeCurrentFile(target));
    std::filesystem::create_directory(target);
    EXPECT_FALSE(logic.MakePreset());
    ASSERT_EQ(screen.messages.size(), 1u);
    EXPECT_NE(screen.messages[0].text.find("\"" + target + "\" was left as it was"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(target));
}

// The 64-byte limit is smaller than the rewritten header with its 400-character About value, and
// smaller than the 116-byte preset with a new Res line. Both writes therefore stop partway.
TEST_F(Form1LogicTest, WriteFailingMidwayLeavesTheOldFileAndTheBoxes) {
    const std::string file = NewMainFile();
    std::optional<HeaderValues> shown;
    {
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.Active());
        shown =
            logic.ChangeHeader({"Castle", "Ann", "4", "gold", "pts", "100", std::string(400, 'a')});
        screen.Answer({"town.txt"});
        logic.AddResourceFile();
    }
    // With no values returned, the boxes keep what they showed.
    EXPECT_FALSE(shown.has_value());
    ASSERT_EQ(screen.messages.size(), 2u);
    for (const EditorBox& box : screen.messages) {
        // rfind with position 0 checks that the message begins with this text.
        EXPECT_EQ(box.text.rfind("The file \"" + file + "\" was left as it was: cannot write", 0),
                  0u)
            << box.text;
    }
    EXPECT_EQ(ReadBytes(file), PresetText());
    // Only the main file is left: no temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
