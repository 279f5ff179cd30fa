// The structure edits on the clean fixture quest: each keeps the quest as
// the checker wants it (counts, headers), and reads back as it was meant.
#include "studio/structure_edits.h"

#include <gtest/gtest.h>

#include <functional>

#include "lint/lint.h"
#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

namespace morvane::studio {
namespace {

using test_support::ReadBytes;
using test_support::TempDir;

// Every test starts from the same bytes of the "lint_clean" fixture; its rooms.txt holds locations
// 1 to 3, and the lint of the quest as shipped finds nothing.
std::string Fixture(const std::string& name) {
    return test_support::FixtureBytes("lint_clean", name);
}

// The lint findings of the clean quest with `rooms` as its resource file.
std::vector<quest::Finding> LintWithRooms(const std::string& rooms) {
    // ReadQuest reads a folder, so each call writes a fresh temporary one: the fixture's own
    // main.txt, with only the resource file swapped for the text under test.
    TempDir dir;
    dir.Write("main.txt", Fixture("main.txt"));
    dir.Write("rooms.txt", rooms);
    return lint::LintQuest(quest::ReadQuest(dir.path().string(), "main.txt"));
}

// One line per finding, "file:line code message", so an empty string means a clean lint; the tests
// compare it with "" so that a failure prints the findings.
std::string Describe(const std::vector<quest::Finding>& findings) {
    std::string text;
    for (const quest::Finding& finding : findings)
        text += finding.file + ":" + std::to_string(finding.line) + " " + finding.code + " " +
                finding.message + "\n";
    return text;
}

// Reads the location, runs one edit on the model and hands the model back; value() is taken
// unchecked, so the location must exist in `rooms`.
LocationModel Edited(const std::string& rooms, std::int16_t number,
                     const std::function<bool(LocationModel&)>& edit) {
    LocationModel location = ReadLocation(rooms, number).value();
    // EXPECT rather than ASSERT: a refused edit is recorded, yet the model is still returned and
    // the row's later checks still run on it.
    EXPECT_TRUE(edit(location));
    return location;
}

TEST(StructureEdits, ReadLocationTakesWhatTheGameReads) {
    const LocationModel hall = ReadLocation(Fixture("rooms.txt"), 1).value();
    EXPECT_EQ(hall.title, "Hall");
    EXPECT_EQ(hall.exits[0], "2");
    ASSERT_EQ(hall.actions.size(), 1u);
    EXPECT_EQ(hall.actions[0].condition, "key=0");
    EXPECT_EQ(hall.actions[0].text, "Take the key");
    EXPECT_EQ(hall.actions[0].steps, (std::vector<std::string>{"$key=1", "*3"}));
    ASSERT_EQ(hall.texts.size(), 1u);
    EXPECT_EQ(hall.texts[0].Text, "A hall.");
    // Location 9 is not in the fixture, so the result is empty rather than a blank model.
    EXPECT_FALSE(ReadLocation(Fixture("rooms.txt"), 9));
}

// Each row edits one location's model, writes the whole file back with CRLF breaks, lints the
// quest with that file and reads the location again.
TEST(StructureEdits, EachEditKeepsTheQuestClean) {
    const std::string rooms = Fixture("rooms.txt");
    struct Row {
        const char* name;
        std::int16_t number;
        std::function<bool(LocationModel&)> edit;
    };
    // Location 1 has one action, so a new action there takes index 1: "add action and step" gives
    // its step to index 1, and "move action down" moves index 0 by +1 below it.
    const Row rows[] = {
        {"add text", 2, [](LocationModel& l) { return AddText(l, "Crows circle."); }},
        {"add action", 2, [](LocationModel& l) { return AddAction(l, "Sit down"); }},
        {"add step", 1, [](LocationModel& l) { return AddStep(l, 0, "#gold+1"); }},
        {"add action and step", 1,
         [](LocationModel& l) { return AddAction(l, "Wave") && AddStep(l, 1, "#gold+2"); }},
        {"move action down", 1,
         [](LocationModel& l) {
             // MoveAction(l, 0, 1) swaps the fixture's one action with the added "Wave", so both
             // actions and their step sections change numbers.
             return AddAction(l, "Wave") && AddStep(l, 1, "#gold+2") && MoveAction(l, 0, 1);
         }},
        {"delete action", 2, [](LocationModel& l) { return DeleteAction(l, 0); }},
        {"delete step", 1, [](LocationModel& l) { return DeleteStep(l, 0, 0); }},
        {"delete text", 3,
         [](LocationModel& l) { return AddText(l, "Cold.") && DeleteText(l, 0); }},
    };
    for (const Row& row : rows) {
        const LocationModel wanted = Edited(rooms, row.number, row.edit);
        // WriteLocation returns the whole file with this location's text replaced, not the
        // location alone.
        const std::string edited = WriteLocation(rooms, wanted, LineBreak::CrLf);
        const std::vector<quest::Finding> findings = LintWithRooms(edited);
        // On failure the message carries the row's name, every finding and the full edited file,
        // so the written bytes can be read from the test log.
        EXPECT_TRUE(findings.empty()) << row.name << "\n" << Describe(findings) << edited;
        // Reading back and comparing counts, titles of actions and step lists shows that the
        // reader takes from the written text exactly what the model held.
        const LocationModel read = ReadLocation(edited, row.number).value();
        EXPECT_EQ(read.actions.size(), wanted.actions.size()) << row.name;
        EXPECT_EQ(read.texts.size(), wanted.texts.size()) << row.name;
        for (std::size_t i = 0; i < read.actions.size(); ++i) {
            EXPECT_EQ(read.actions[i].text, wanted.actions[i].text) << row.name;
            EXPECT_EQ(read.actions[i].steps, wanted.actions[i].steps) << row.name;
        }
        // The other locations stay as they were.
        for (std::int16_t other : {1, 2, 3}) {
            // The fixture has locations 1, 2 and 3; each one the row did not edit must keep its
            // title, and -> is used unchecked because all three must still exist.
            if (other != row.number) {
                EXPECT_EQ(ReadLocation(edited, other)->title, ReadLocation(rooms, other)->title)
                    << row.name;
            }
        }
    }
}

// MoveAction(l, 1, -1) lifts the added "Wave" from index 1 to 0, so it becomes action 1 and the
// fixture's action becomes 2; the step sections must follow their actions.
TEST(StructureEdits, MovingAnActionRenumbersItsHeaderAndSteps) {
    const std::string rooms = Fixture("rooms.txt");
    const LocationModel moved = Edited(rooms, 1, [](LocationModel& l) {
        return AddAction(l, "Wave") && AddStep(l, 1, "#gold+2") && MoveAction(l, 1, -1);
    });
    const std::string edited = WriteLocation(rooms, moved, LineBreak::CrLf);
    // Numbers are written with a space before them ("ActNum= 2", "<ACT_ 1_ 2>"), as the fixture
    // writes them.
    EXPECT_NE(edited.find("ActNum= 2\r\n"), std::string::npos);
    EXPECT_NE(edited.find("Actn_ 1=Wave\r\n"), std::string::npos);
    // The "<ACT_ 1_ 1>" section now holds Wave's one step, and "<ACT_ 1_ 2>" the fixture's two
    // steps, renumbered with their action.
    EXPECT_NE(edited.find("<ACT_ 1_ 1>\r\nSteps= 1\r\nS 1=#gold+2\r\n"), std::string::npos);
    EXPECT_NE(edited.find("<ACT_ 1_ 2>\r\nSteps= 2\r\nS 1=$key=1\r\nS 2=*3\r\n"),
              std::string::npos);
}

// Location 1 has one action with two steps: moving it either way finds no neighbour, and an index
// equal to a list's size is one past its end; each refused edit returns false.
TEST(StructureEdits, OutOfRangeEditsChangeNothing) {
    LocationModel location = ReadLocation(Fixture("rooms.txt"), 1).value();
    const std::size_t actions = location.actions.size();
    EXPECT_FALSE(MoveAction(location, 0, -1));
    EXPECT_FALSE(MoveAction(location, 0, 1));
    EXPECT_FALSE(MoveAction(location, actions, -1));
    EXPECT_FALSE(AddStep(location, actions, "W"));
    EXPECT_FALSE(DeleteAction(location, actions));
    EXPECT_FALSE(DeleteText(location, location.texts.size()));
    EXPECT_FALSE(DeleteStep(location, 0, location.actions[0].steps.size()));
    // After all the refusals the action count must be unchanged.
    EXPECT_EQ(location.actions.size(), actions);
}

// Locations 1 to 3 are taken, so the free number is 4; the new location is built from scratch, not
// read from the file.
TEST(StructureEdits, NewLocationAtTheEndWithAllExitsClosed) {
    const std::string rooms = Fixture("rooms.txt");
    TempDir dir;
    dir.Write("main.txt", Fixture("main.txt"));
    dir.Write("rooms.txt", rooms);
    const quest::Quest quest = quest::ReadQuest(dir.path().string(), "main.txt");
    const auto number = NextFreeLocation(quest);
    ASSERT_EQ(number, 4);
    LocationModel location;
    location.number = *number;
    location.title = "Cellar";
    AddText(location, "Dark.");
    // A location that is not in the file is added behind it: the original bytes stay as the
    // prefix, and exits never set are written as "0".
    const std::string edited = WriteLocation(rooms, location, LineBreak::CrLf);
    EXPECT_EQ(edited.substr(0, rooms.size()), rooms);
    EXPECT_NE(edited.find("<LOC_ 4>\r\nTitle=Cellar\r\nN=0\r\nNW=0\r\n"), std::string::npos);
    EXPECT_EQ(Describe(LintWithRooms(edited)), "");
}

// Every '\r' is dropped from the fixture to make a file with LF breaks only; written with
// LineBreak::Lf, the edit must add no '\r'.
TEST(StructureEdits, KeepsTheFilesLineBreak) {
    std::string rooms = Fixture("rooms.txt");
    std::string lf;
    for (char c : rooms)
        if (c != '\r')
            lf += c;
    LocationModel location = ReadLocation(lf, 2).value();
    AddText(location, "More.");
    const std::string edited = WriteLocation(lf, location, LineBreak::Lf);
    EXPECT_EQ(edited.find('\r'), std::string::npos);
    EXPECT_EQ(ReadLocation(edited, 2)->texts.size(), 2u);
}

// Removing location 2 must take its "<ACT_ 2_ 1>" section as well, and leave location 1's steps
// and location 3 as they were.
TEST(StructureEdits, RemoveLocationTakesItsActionsAlong) {
    const std::string rooms = Fixture("rooms.txt");
    const std::string edited = RemoveLocation(rooms, 2);
    EXPECT_FALSE(ReadLocation(edited, 2));
    EXPECT_EQ(edited.find("<ACT_ 2_ 1>"), std::string::npos);
    EXPECT_EQ(ReadLocation(edited, 1)->actions[0].steps.size(), 2u);
    EXPECT_TRUE(ReadLocation(edited, 3));
}

// E is exits[6]; replacing one value with another of the same length keeps the file's size, and
// only location 2 changes.
TEST(StructureEdits, SetLocationKeyChangesOneValue) {
    const std::string rooms = Fixture("rooms.txt");
    const std::string edited = SetLocationKey(rooms, 2, "E", "3", LineBreak::CrLf);
    EXPECT_EQ(edited.size(), rooms.size());
    EXPECT_EQ(ReadLocation(edited, 2)->exits[6], "3");
    EXPECT_EQ(ReadLocation(edited, 1)->exits[6], "0");
    // A key the location lacks is put directly under the header, before Title.
    const std::string added =
        SetLocationKey("<LOC_ 5>\r\nTitle=x\r\n", 5, "N", "1", LineBreak::CrLf);
    EXPECT_EQ(added, "<LOC_ 5>\r\nN=1\r\nTitle=x\r\n");
    // For a location that is not in the file, the text comes back unchanged.
    EXPECT_EQ(SetLocationKey(rooms, 9, "N", "1", LineBreak::CrLf), rooms);
}

// AddVariable needs the quest as read from disk to know the current count; the fixture declares
// two variables, so "lamp" becomes variable 3 and "Num= 3".
TEST(StructureEdits, HeaderKeysAndANewVariable) {
    TempDir dir;
    dir.Write("main.txt", Fixture("main.txt"));
    dir.Write("rooms.txt", Fixture("rooms.txt"));
    const quest::Quest quest = quest::ReadQuest(dir.path().string(), "main.txt");
    std::string main = Fixture("main.txt");
    main = SetSectionKey(main, "<HEADER>", "Name", "Cleaner", LineBreak::Lf);
    main = AddVariable(main, quest, "lamp", "1", LineBreak::Lf);
    EXPECT_NE(main.find("Name=Cleaner\n"), std::string::npos);
    EXPECT_NE(main.find("Num= 3\nVar 1A=gold"), std::string::npos);
    EXPECT_NE(main.find("Var 2N=0\nVar 3A=lamp\nVar 3N=1\n<END>"), std::string::npos);
    // The edited main file is read again from disk so that the reader, not a string search,
    // confirms the third variable.
    dir.Write("main.txt", main);
    const quest::Quest read = quest::ReadQuest(dir.path().string(), "main.txt");
    ASSERT_EQ(read.variables.size(), 3u);
    EXPECT_EQ(read.variables[2].name, "lamp");
}

// The names of the variables the checker reads in a quest of `main` alone.
std::vector<std::string> VariableNames(const std::string& main) {
    // Gives the variable names as the reader takes them, so the expected list follows the reader's
    // rules and not the test's own parsing.
    TempDir dir;
    dir.Write("main.txt", main);
    std::vector<std::string> names;
    for (const quest::DeclaredVariable& variable :
         quest::ReadQuest(dir.path().string(), "main.txt").variables)
        names.push_back(variable.name);
    return names;
}

// A main file with `variables` as the <VARIABLES> section's lines (after
// its header), and `more` behind it; "\n" breaks become `line_break`.
std::string MainWith(const std::string& variables, const std::string& more = "<END>\n",
                     const std::string& line_break = "\r\n") {
    // The sections come before the variable lines, with an empty resource list; for example
    // MainWith("Num= 0\n") ends "<VARIABLES>\r\nNum= 0\r\n<END>\r\n".
    const std::string text =
        "<HEADER>\nName=V\nVarShowed=gold\n<RESFILES>\nNum= 0\n<VARIABLES>\n" + variables + more;
    std::string out;
    // Only '\n' is replaced, so cp1251 bytes pass through as they are.
    for (const char c : text)
        out += c == '\n' ? line_break : std::string(1, c);
    return out;
}

TEST(StructureEdits, RemoveVariableTakesItsLinesAndRenumbersTheRest) {
    const std::string three =
        "Num= 3\nVar 1A=gold\nVar 1N=1\nVar 2A=key\nVar 2N=0\n"
        "Var 3A=lamp\nVar 3N=5\n";
    // In cp1251: "золото" and "ключ".
    const std::string cp1251 =
        "Num= 2\nVar 1A=\xE7\xEE\xEB\xEE\xF2\xEE\nVar 1N=1\n"
        "Var 2A=\xEA\xEB\xFE\xF7\nVar 2N=\xEA\n";
    // The index counts from 1 and is signed, so that 0 and indices past the count can be tried;
    // each row's line break defaults to CRLF.
    struct Row {
        const char* name;
        std::string main;
        long long index;
        std::string wanted;
        LineBreak line_break = LineBreak::CrLf;
    };
    // Removing variable 2 of 3 drops its lines, lowers "Num= 3" to "Num= 2" and turns "Var
    // 3A=lamp" into "Var 2A=lamp"; index 0, index 4 of 3 and a file without <VARIABLES> must come
    // back byte for byte.
    const Row rows[] = {
        {"first", MainWith(three), 1,
         MainWith("Num= 2\nVar 1A=key\nVar 1N=0\nVar 2A=lamp\nVar 2N=5\n")},
        {"middle", MainWith(three), 2,
         MainWith("Num= 2\nVar 1A=gold\nVar 1N=1\nVar 2A=lamp\nVar 2N=5\n")},
        {"last", MainWith(three), 3,
         MainWith("Num= 2\nVar 1A=gold\nVar 1N=1\nVar 2A=key\nVar 2N=0\n")},
        {"only", MainWith("Num= 1\nVar 1A=gold\nVar 1N=1\n"), 1, MainWith("Num= 0\n")},
        {"index 0", MainWith(three), 0, MainWith(three)},
        {"past the count", MainWith(three), 4, MainWith(three)},
        {"no <VARIABLES>", "<HEADER>\r\nName=V\r\n", 1, "<HEADER>\r\nName=V\r\n"},
        {"line feeds", MainWith(three, "<END>\n", "\n"), 2,
         MainWith("Num= 2\nVar 1A=gold\nVar 1N=1\nVar 2A=lamp\nVar 2N=5\n", "<END>\n", "\n"),
         LineBreak::Lf},
        {"cp1251 bytes", MainWith(cp1251), 1,
         MainWith("Num= 1\nVar 1A=\xEA\xEB\xFE\xF7\nVar 1N=\xEA\n")},
        {"last line without a break",
         MainWith("Num= 2\nVar 1A=a\nVar 1N=0\nVar 2A=b\nVar 2N=0", ""), 2,
         MainWith("Num= 1\nVar 1A=a\nVar 1N=0\n", "")},
        // A malformed file: a repeated name line goes with the first (and
        // a repeated later one is renumbered alike), a missing line leaves
        // nothing to take, and lines the game does not read as variables
        // stay: past the count, in another form, in a second section.
        {"repeated lines", MainWith("Num= 3\nVar 1A=a\nVar 2A=b\nVar 2A=old\nVar 3A=c\nVar 3A=d\n"),
         2, MainWith("Num= 2\nVar 1A=a\nVar 2A=c\nVar 2A=d\n")},
        {"missing lines", MainWith("Num= 3\nVar 1A=a\nVar 2N=7\nVar 3A=c\n"), 2,
         MainWith("Num= 2\nVar 1A=a\nVar 2A=c\n")},
        {"lines not read as variables",
         MainWith("Num= 2\nVar 1A=a\nVar 02A=x\nVar 2A=b\nVar 3A=past\nVar 1=y\n",
                  "<VARIABLES>\nVar 1A=later\nVar 2A=later\n<END>\n"),
         1,
         MainWith("Num= 1\nVar 02A=x\nVar 1A=b\nVar 3A=past\nVar 1=y\n",
                  "<VARIABLES>\nVar 1A=later\nVar 2A=later\n<END>\n")},
    };
    for (const Row& row : rows) {
        TempDir dir;
        dir.Write("main.txt", row.main);
        const quest::Quest quest = quest::ReadQuest(dir.path().string(), "main.txt");
        // RemoveVariable is given the quest as read from these same bytes, as the studio would
        // pass it.
        const std::string edited = RemoveVariable(row.main, quest, row.index, row.line_break);
        EXPECT_EQ(edited, row.wanted) << row.name;
        // The checker reads the old list without that variable.
        std::vector<std::string> names = VariableNames(row.main);
        if (row.index >= 1 && row.index <= static_cast<long long>(names.size()))
            names.erase(names.begin() + (row.index - 1));
        EXPECT_EQ(VariableNames(edited), names) << row.name;
    }
}

// Adding "lamp" and then removing it must return the original bytes exactly, and the quest must
// lint clean.
TEST(StructureEdits, RemovingAnUnusedVariableKeepsTheQuestClean) {
    TempDir dir;
    dir.Write("rooms.txt", Fixture("rooms.txt"));
    const std::string main = Fixture("main.txt");
    dir.Write("main.txt", main);
    const quest::Quest quest = quest::ReadQuest(dir.path().string(), "main.txt");
    const std::string added = AddVariable(main, quest, "lamp", "1", LineBreak::Lf);
    dir.Write("main.txt", added);
    const std::string removed =
        RemoveVariable(added, quest::ReadQuest(dir.path().string(), "main.txt"), 3, LineBreak::Lf);
    EXPECT_EQ(removed, main);
    dir.Write("main.txt", removed);
    EXPECT_EQ(Describe(lint::LintQuest(quest::ReadQuest(dir.path().string(), "main.txt"))), "");
}

// The file's sections, each its header line up to the next header.
std::vector<std::string> Sections(const std::string& bytes) {
    std::vector<std::string> sections;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = bytes.find("\n<", at);
        // No further header means the rest of the text is the last piece.
        end = end == std::string::npos ? bytes.size() : end + 1;
        sections.push_back(bytes.substr(at, end - at));
        at = end;
    }
    return sections;
}

bool StartsWith(const std::string& text, const std::string& start) {
    // compare() with the prefix's length at position 0 is a starts-with test; a shorter text does
    // not match.
    return text.compare(0, start.size(), start) == 0;
}

// An edit of a location's block puts the new block where the location's
// own section stood and takes its action sections from wherever they
// stand, before it, after it or past a later location; every other section
// stays, byte for byte. Removing a location takes them all along.
TEST(StructureEdits, AnActionSectionAnywhereInTheFile) {
    const std::vector<std::string> plain = Sections(Fixture("rooms.txt"));
    ASSERT_EQ(plain.size(), 5u);  // location 1, its action, location 2, its action, location 3
    const auto header = [&plain](std::size_t i) { return plain[i].substr(0, plain[i].find('\n')); };
    ASSERT_EQ(header(1), "<ACT_ 1_ 1>");
    ASSERT_EQ(header(3), "<ACT_ 2_ 1>");
    // Each layout puts the same five sections of the fixture in another order, by index into
    // `plain`.
    struct Layout {
        const char* name;
        std::vector<std::size_t> order;  // of the plain file's sections
    };
    const Layout layouts[] = {
        {"in order", {0, 1, 2, 3, 4}},
        {"action before its location", {0, 1, 3, 2, 4}},
        {"actions before every location", {3, 1, 0, 2, 4}},
        {"action past a later location", {0, 2, 3, 4, 1}},
        {"action at the end", {0, 1, 2, 4, 3}},
    };
    struct Edit {
        const char* name;
        std::int16_t number;
        std::function<bool(LocationModel&)> edit;
    };
    const Edit edits[] = {
        {"add step before the last", 2,
         [](LocationModel& l) { return AddStep(l, 0, "MDug.") && MoveStep(l, 0, 2, -1); }},
        {"add step", 1, [](LocationModel& l) { return AddStep(l, 0, "#gold+1"); }},
        {"add action and step", 2,
         [](LocationModel& l) { return AddAction(l, "Rest") && AddStep(l, 1, "W"); }},
        {"move action", 1,
         [](LocationModel& l) { return AddAction(l, "Wave") && MoveAction(l, 1, -1); }},
        {"move step", 1, [](LocationModel& l) { return MoveStep(l, 0, 1, -1); }},
        {"delete step", 1, [](LocationModel& l) { return DeleteStep(l, 0, 1); }},
        {"delete action", 2, [](LocationModel& l) { return DeleteAction(l, 0); }},
        {"retitle", 1,
         [](LocationModel& l) {
             l.title = "Great Hall";
             return true;
         }},
    };
    // The layout's file is the fixture's sections joined in the layout's order.
    for (const Layout& layout : layouts) {
        std::string rooms;
        for (const std::size_t i : layout.order)
            rooms += plain[i];
        for (const Edit& edit : edits) {
            const std::string name =
                std::string(layout.name) + ", " + edit.name + " in " + std::to_string(edit.number);
            const LocationModel wanted = Edited(rooms, edit.number, edit.edit);
            // Written into an empty text, the location comes out alone: its own section and its
            // action sections, the block that is expected where the location's own section stood.
            const std::string block = WriteLocation("", wanted, LineBreak::Lf);
            // The closing ">" and the trailing "_" keep location 1's prefixes from matching the
            // sections of a location such as 10.
            const std::string own = "<LOC_ " + std::to_string(edit.number) + ">";
            const std::string actions = "<ACT_ " + std::to_string(edit.number) + "_";
            std::string expected;
            for (const std::size_t i : layout.order) {
                if (StartsWith(plain[i], own))
                    expected += block;
                else if (!StartsWith(plain[i], actions))
                    expected += plain[i];
            }
            // Sections of other locations must keep their place and bytes, and the edited file
            // must lint clean.
            EXPECT_EQ(WriteLocation(rooms, wanted, LineBreak::Lf), expected) << name;
            EXPECT_EQ(Describe(LintWithRooms(expected)), "") << name;
        }
        // Removing location 1 or 2 must drop its own section and all its action sections and keep
        // the rest in layout order.
        for (const std::int16_t number : {1, 2}) {
            std::string expected;
            for (const std::size_t i : layout.order) {
                if (!StartsWith(plain[i], "<LOC_ " + std::to_string(number) + ">") &&
                    !StartsWith(plain[i], "<ACT_ " + std::to_string(number) + "_"))
                    expected += plain[i];
            }
            EXPECT_EQ(RemoveLocation(rooms, number), expected)
                << layout.name << ", remove " << number;
        }
    }
}

// MoveStep(location, action, step, delta) swaps a step with its neighbour: the first step cannot
// go up, the last cannot go down, and index 2 or action 1 does not exist.
TEST(StructureEdits, MoveStepSwapsWithItsNeighbour) {
    LocationModel hall = ReadLocation(Fixture("rooms.txt"), 1).value();
    EXPECT_TRUE(MoveStep(hall, 0, 1, -1));
    EXPECT_EQ(hall.actions[0].steps, (std::vector<std::string>{"*3", "$key=1"}));
    EXPECT_TRUE(MoveStep(hall, 0, 0, 1));
    EXPECT_EQ(hall.actions[0].steps, (std::vector<std::string>{"$key=1", "*3"}));
    EXPECT_FALSE(MoveStep(hall, 0, 0, -1));
    EXPECT_FALSE(MoveStep(hall, 0, 1, 1));
    EXPECT_FALSE(MoveStep(hall, 0, 2, -1));
    EXPECT_FALSE(MoveStep(hall, 1, 0, 1));
    // The four refused moves must leave the steps as the two swaps left them.
    EXPECT_EQ(hall.actions[0].steps, (std::vector<std::string>{"$key=1", "*3"}));
}

TEST(StructureEdits, OppositeExits) {
    // In each listed pair the two indices differ by 4 modulo 8, for example 7 and 3; only these
    // six pairs are checked.
    const int pairs[][2] = {{0, 4}, {1, 5}, {2, 6}, {3, 7}, {4, 0}, {7, 3}};
    for (const auto& pair : pairs)
        EXPECT_EQ(OppositeExit(pair[0]), pair[1]) << pair[0];
}

}  // namespace
}  // namespace morvane::studio
