// The structure commands without a window, on the clean fixture quest: what
// Delete removes where the cursor stands, an exit pair written into one or
// two files and undone in both, and the main file's edits typed in UTF-8.
#include "studio/structure_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "language/cursor.h"
#include "language/text_map.h"
#include "language/workspace.h"
#include "studio/structure_edits.h"
#include "studio/undo_groups.h"
#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

namespace morvane::studio {
namespace {

using test_support::TempDir;

std::string Fixture(const std::string& name) {
    return test_support::FixtureBytes("lint_clean", name);
}

// The clean quest, with a second resource file holding location 4, read as
// the studio reads it.
struct CleanQuest {
    TempDir dir;
    std::map<std::string, std::string> bytes;
    std::unique_ptr<language::QuestWorkspace> workspace;

    CleanQuest() {
        std::string main = Fixture("main.txt");
        main.replace(main.find("Num= 1\nRes 1=rooms.txt"), 22,
                     "Num= 2\nRes 1=rooms.txt\nRes 2=more.txt");
        Add("main.txt", main);
        Add("rooms.txt", Fixture("rooms.txt"));
        Add("more.txt",
            "<LOC_ 4>\nTitle=Cellar\nN=0\nNW=0\nW=0\nSW=0\nS=0\nSE=0\nE=0\nNE=0\nActNum= 0\n"
            "TextNum= 1\nYsl 1=\nText 1=A cellar.\n");
        workspace = std::make_unique<language::QuestWorkspace>(dir.path().string(), "main.txt");
        workspace->Refresh();
    }
    void Add(const std::string& name, const std::string& text) {
        bytes[dir.Write(name, text)] = text;
    }
    QuestTextSource Texts() {
        return {[this](const std::string& name) { return workspace->PathOf(name); },
                [this](const std::string& path) {
                    return FileText{bytes.at(path), LineBreak::Lf};
                }};
    }
    // The place of the first line of `name` that starts with `start`, at
    // or below the line that starts with `below`.
    StructurePlace PlaceOn(const std::string& name, const std::string& start,
                           const std::string& below = {}) {
        const std::string& text = bytes.at(dir.File(name));
        std::size_t at = below.empty() ? 0 : text.find("\n" + below) + 1;
        at = text.compare(at, start.size(), start) == 0 ? at : text.find("\n" + start, at) + 1;
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
        const quest::QuestFile* file = workspace->FileAt(dir.File(name));
        EXPECT_TRUE(file) << name;
        return PlaceAt(language::CursorOnLine(*workspace, *file, line));
    }
};

using What = Deletion::What;

// Delete on each kind of line: the step of a step line, the action of any
// line of an action (its two lines and its section of steps), a text, and
// else the whole location, the only one asked about.
TEST(Delete, RemovesWhatTheCursorIsOn) {
    CleanQuest quest;
    struct Case {
        const char* line;
        const char* below;  // the section the line is looked for in
        What what;
        std::int16_t location;
        std::size_t index;
        std::size_t step;
    };
    const Case cases[] = {
        {"S 2=*3", "<ACT_ 1_ 1>", What::kStep, 1, 0, 1},
        {"S 1=#gold+5", "<ACT_ 2_ 1>", What::kStep, 2, 0, 0},
        {"<ACT_ 1_ 1>", "", What::kAction, 1, 0, 0},
        {"Steps= 2", "<ACT_ 1_ 1>", What::kAction, 1, 0, 0},
        {"Actn_ 1=Take the key", "", What::kAction, 1, 0, 0},
        {"YslA 1=key=1", "<LOC_ 2>", What::kAction, 2, 0, 0},
        {"Text 1=A hall.", "", What::kText, 1, 0, 0},
        {"Ysl 1=", "<LOC_ 2>", What::kText, 2, 0, 0},
        {"Title=Hall", "", What::kLocation, 1, 0, 0},
        {"<LOC_ 2>", "", What::kLocation, 2, 0, 0},
        {"ActNum= 0", "<LOC_ 3>", What::kLocation, 3, 0, 0},
    };
    for (const Case& c : cases) {
        const auto deletion = DeletionAt(quest.PlaceOn("rooms.txt", c.line, c.below));
        ASSERT_TRUE(deletion) << c.line;
        EXPECT_EQ(c.what, deletion->what) << c.line;
        EXPECT_EQ(c.location, deletion->location) << c.line;
        EXPECT_EQ(c.index, deletion->index) << c.line;
        if (c.what == What::kStep) {
            EXPECT_EQ(c.step, deletion->step) << c.line;
        }
        EXPECT_EQ(c.what == What::kLocation,
                  DeletionQuestion(*deletion) ==
                      "Delete location " + std::to_string(c.location) + " and its actions?")
            << c.line;
    }
    // Outside every location (the main file, a header line): nothing.
    EXPECT_FALSE(DeletionAt(quest.PlaceOn("main.txt", "<HEADER>")));
    EXPECT_FALSE(DeletionAt(quest.PlaceOn("main.txt", "Var 1A=gold")));
}

// Each deletion takes out its own part and leaves the rest of the file.
TEST(Delete, TakesOutItsPartOnly) {
    const std::string rooms = Fixture("rooms.txt");
    const auto made = [&](Deletion deletion) {
        const auto bytes = ApplyDeletion(rooms, deletion, LineBreak::Lf);
        EXPECT_TRUE(bytes);
        return bytes.value_or(rooms);
    };
    const LocationModel hall = ReadLocation(rooms, 1).value();

    const std::string step = made({What::kStep, 1, 0, 0});
    EXPECT_EQ(ReadLocation(step, 1)->actions.at(0).steps, std::vector<std::string>{"*3"});
    EXPECT_EQ(ReadLocation(step, 1)->actions.at(0).text, hall.actions.at(0).text);
    EXPECT_EQ(ReadLocation(step, 2)->actions.at(0).steps, ReadLocation(rooms, 2)->actions[0].steps);

    const std::string action = made({What::kAction, 1, 0, 0});
    EXPECT_TRUE(ReadLocation(action, 1)->actions.empty());
    EXPECT_EQ(ReadLocation(action, 1)->texts.size(), 1u);
    EXPECT_EQ(action.find("<ACT_ 1_ 1>"), std::string::npos);
    EXPECT_NE(action.find("<ACT_ 2_ 1>"), std::string::npos);

    const std::string text = made({What::kText, 1, 0, 0});
    EXPECT_TRUE(ReadLocation(text, 1)->texts.empty());
    EXPECT_EQ(ReadLocation(text, 1)->actions.size(), 1u);

    const std::string location = made({What::kLocation, 2, 0, 0});
    EXPECT_FALSE(ReadLocation(location, 2));
    EXPECT_EQ(location.find("<ACT_ 2_ 1>"), std::string::npos);
    EXPECT_TRUE(ReadLocation(location, 1));
    EXPECT_TRUE(ReadLocation(location, 3));

    // What is not there changes nothing.
    EXPECT_FALSE(ApplyDeletion(rooms, {What::kStep, 1, 0, 5}, LineBreak::Lf));
    EXPECT_FALSE(ApplyDeletion(rooms, {What::kAction, 3, 0, 0}, LineBreak::Lf));
    EXPECT_FALSE(ApplyDeletion(rooms, {What::kLocation, 9, 0, 0}, LineBreak::Lf));
}

// The exit line of `number`'s block in `bytes` ("E=4"), by its key.
std::string ExitLine(const std::string& bytes, std::int16_t number, std::size_t exit) {
    const auto location = ReadLocation(bytes, number);
    return location ? location->exits.at(exit) : "no location";
}

TEST(ExitPair, IsWrittenIntoBothFilesOrOneAndRefusedWithoutItsPlaces) {
    CleanQuest quest;
    const std::string rooms = quest.dir.File("rooms.txt");
    const std::string more = quest.dir.File("more.txt");
    constexpr int kEast = 6;
    constexpr int kWest = 2;
    // Location 1 (rooms.txt) east to 4 (more.txt): a change of each file,
    // each only its exit line.
    const Changes across = ExitPairChanges(quest.workspace->Quest(), quest.Texts(), 1, kEast, 4);
    EXPECT_TRUE(across.refusal.empty()) << across.refusal;
    ASSERT_EQ(across.files.size(), 2u);
    EXPECT_EQ(across.files[0].path, rooms);
    EXPECT_EQ(across.files[1].path, more);
    EXPECT_EQ(ExitLine(across.files[0].bytes, 1, kEast), "4");
    EXPECT_EQ(ExitLine(across.files[1].bytes, 4, kWest), "1");
    EXPECT_EQ(SetLocationKey(quest.bytes.at(rooms), 1, "E", "4", LineBreak::Lf),
              across.files[0].bytes);
    EXPECT_EQ(SetLocationKey(quest.bytes.at(more), 4, "W", "1", LineBreak::Lf),
              across.files[1].bytes);

    // Within one file: one change holding both exits.
    const Changes within = ExitPairChanges(quest.workspace->Quest(), quest.Texts(), 3, 0, 2);
    ASSERT_EQ(within.files.size(), 1u);
    EXPECT_EQ(within.files[0].path, rooms);
    EXPECT_EQ(ExitLine(within.files[0].bytes, 3, 0), "2");
    EXPECT_EQ(ExitLine(within.files[0].bytes, 2, 4), "3");

    struct Refused {
        const char* name;
        int from, direction, to;
        const char* says;
    };
    const Refused refused[] = {
        {"no such place", 1, kEast, 9, "The quest has no location 9."},
        {"no such start", 8, kEast, 1, "The quest has no location 8."},
        {"no direction", 1, 8, 4, "An exit pair joins two locations numbered 1 to 32767."},
        {"a negative direction", 1, -1, 4, "An exit pair joins"},
        {"to nowhere", 1, kEast, 0, "An exit pair joins"},
        {"from nowhere", 0, kEast, 1, "An exit pair joins"},
    };
    for (const Refused& r : refused) {
        const Changes changes =
            ExitPairChanges(quest.workspace->Quest(), quest.Texts(), r.from, r.direction, r.to);
        EXPECT_TRUE(changes.files.empty()) << r.name;
        EXPECT_EQ(changes.refusal.rfind(r.says, 0), 0u) << r.name << ": " << changes.refusal;
    }
}

// An exit pair's two edits are undone together while they are the last
// edit of each file; an edit made since in either file breaks the group.
TEST(UndoGroups, AnExitPairIsUndoneInBothFilesWhileItIsTheLastEdit) {
    using Paths = std::vector<std::string>;
    struct Case {
        const char* name;
        Paths edited_since;  // files edited after the pair was written
        std::string undo_in;
        Paths undone;
    };
    const Case cases[] = {
        {"from the first file", {}, "a", {"a", "b"}},
        {"from the second file", {}, "b", {"a", "b"}},
        {"from a third file", {}, "c", {"c"}},
        {"after typing in the first", {"a"}, "a", {"a"}},
        {"after typing in the second", {"b"}, "a", {"a"}},
        {"after typing elsewhere", {"c"}, "b", {"a", "b"}},
    };
    for (const Case& c : cases) {
        UndoGroups groups;
        groups.Edited("a");
        groups.Edited("a");
        groups.Edited("b");
        groups.Link("a", "b");
        for (const std::string& path : c.edited_since)
            groups.Edited(path);
        EXPECT_EQ(c.undone, groups.UndoFrom(c.undo_in)) << c.name;
    }
    // A group is undone once; a file closed takes its group away.
    UndoGroups groups;
    groups.Link("a", "b");
    EXPECT_EQ(Paths({"a", "b"}), groups.UndoFrom("a"));
    EXPECT_EQ(Paths({"b"}), groups.UndoFrom("b"));
    groups.Link("a", "b");
    groups.Forget("b");
    EXPECT_EQ(Paths({"a"}), groups.UndoFrom("a"));
}

// The forms type UTF-8; the main file keeps its own encoding, and each edit
// changes its own lines.
TEST(MainFileEdits, WriteTheFormsValuesInTheFilesEncoding) {
    CleanQuest quest;
    const morvane::quest::Quest& read = quest.workspace->Quest();
    const MainFileText utf8{Fixture("main.txt"), language::Encoding::Utf8, LineBreak::Lf};
    MainFileText legacy = utf8;
    legacy.encoding = language::Encoding::Legacy;

    EXPECT_EQ(SetSectionKey(utf8.bytes, "<HEADER>", "Name", "Ночь", LineBreak::Lf),
              WithHeaderKey(utf8, "Name", "Ночь"));
    // "Ночь" in the code page: one byte a letter.
    EXPECT_NE(WithHeaderKey(legacy, "Name", "Ночь").find("Name=\xCD\xEE\xF7\xFC\n"),
              std::string::npos);

    const std::string started = WithVariableStart(utf8, read, 2, "1");
    EXPECT_NE(started.find("Var 2N=1\n"), std::string::npos);
    EXPECT_NE(started.find("Var 1N=0\n"), std::string::npos);
    EXPECT_EQ(utf8.bytes, WithVariableStart(utf8, read, 3, "1"));
    EXPECT_EQ(utf8.bytes, WithVariableStart(utf8, read, 0, "1"));

    const std::string added = WithNewVariable(utf8, read, "lamp", "2");
    EXPECT_NE(added.find("Num= 3\nVar 1A=gold"), std::string::npos) << added;
    EXPECT_NE(added.find("Var 3A=lamp\nVar 3N=2\n"), std::string::npos) << added;
}

// The Location form's edit: a title, an exit or a step typed anew changes
// its one line; an entry added or a step added rewrites the location with
// its counts; a location the file lacks is refused.
TEST(LocationForm, ChangesItsLineOrRewritesTheLocation) {
    // A line the model does not hold stays through an edit of one line
    // (a rewrite drops it).
    std::string rooms = Fixture("rooms.txt");
    rooms.insert(rooms.find("N=2\n"), "Mark=1\n");
    const LocationModel hall = ReadLocation(rooms, 1).value();
    struct Case {
        const char* name;
        std::function<void(LocationModel&)> edit;
        std::string wanted;  // the file as it must read after
    };
    const auto rewritten = [&](const std::function<void(LocationModel&)>& edit) {
        LocationModel model = hall;
        edit(model);
        return WriteLocation(rooms, model, LineBreak::Lf);
    };
    const auto replaced = [&](const std::string& line, const std::string& by) {
        std::string text = rooms;
        return text.replace(text.find(line), line.size(), by);
    };
    const std::function<void(LocationModel&)> add_text = [](LocationModel& m) {
        m.texts.push_back({"", "Dust."});
    };
    const std::function<void(LocationModel&)> add_step = [](LocationModel& m) {
        m.actions[0].steps.push_back("W");
    };
    const Case cases[] = {
        {"nothing", [](LocationModel&) {}, rooms},
        {"the title", [](LocationModel& m) { m.title = "Great hall"; },
         replaced("Title=Hall\n", "Title=Great hall\n")},
        {"an exit", [](LocationModel& m) { m.exits[6] = "3"; }, replaced("\nE=0\n", "\nE=3\n")},
        {"a step typed anew", [](LocationModel& m) { m.actions[0].steps[1] = "*2"; },
         replaced("S 2=*3\n", "S 2=*2\n")},
        {"a text added", add_text, rewritten(add_text)},
        {"a step added", add_step, rewritten(add_step)},
    };
    for (const Case& c : cases) {
        LocationModel wanted = hall;
        c.edit(wanted);
        EXPECT_EQ(c.wanted, WithLocationForm(rooms, wanted, LineBreak::Lf).value_or("refused"))
            << c.name;
    }
    EXPECT_NE(rewritten(add_step).find("Steps= 3\nS 1=$key=1\nS 2=*3\nS 3=W\n"), std::string::npos);
    LocationModel elsewhere = hall;
    elsewhere.number = 9;
    EXPECT_FALSE(WithLocationForm(rooms, elsewhere, LineBreak::Lf));
}

// The form shows UTF-8 and writes the file's code page: every text of the
// model goes both ways.
TEST(LocationForm, ItsTextsGoIntoTheCodePageAndBack) {
    LocationModel model;
    model.title = "Ночь";
    model.exits[0] = "Ночь";
    model.texts = {{"Ночь", "Ночь"}};
    model.actions = {{"Ночь", "Ночь", {"Ночь", "Ночь"}}};
    const auto legacy = [](const std::string& utf8) {
        return language::FromUtf8(utf8, language::Encoding::Legacy);
    };
    const LocationModel written = ConvertTexts(model, legacy);
    const std::string night = "\xCD\xEE\xF7\xFC";
    EXPECT_EQ(written.title, night);
    EXPECT_EQ(written.exits[0], night);
    EXPECT_EQ(written.exits[1], "0");
    EXPECT_EQ(written.texts[0].Cond, night);
    EXPECT_EQ(written.texts[0].Text, night);
    EXPECT_EQ(written.actions[0].condition, night);
    EXPECT_EQ(written.actions[0].text, night);
    EXPECT_EQ(written.actions[0].steps, (std::vector<std::string>{night, night}));
    const LocationModel back = ConvertTexts(written, [](const std::string& bytes) {
        return language::ToUtf8(bytes, language::Encoding::Legacy);
    });
    EXPECT_EQ(back.title, model.title);
    EXPECT_EQ(back.actions[0].steps, model.actions[0].steps);
    EXPECT_EQ(back.texts[0].Cond, model.texts[0].Cond);
}

}  // namespace
}  // namespace morvane::studio
