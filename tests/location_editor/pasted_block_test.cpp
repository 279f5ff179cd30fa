// Blocks composed in the editor's windows, pasted into a resource file with
// steps written under their action headers by hand, play in the game engine.
#include <QtTest>
#include <map>
#include <string>
#include <vector>

#include "game/game.h"
#include "location_editor/qt/form1.h"
#include "shared/quest_keys.h"
#include "tests/location_editor/form_driver.h"
#include "tests/support/fixed_random.h"
#include "tests/support/scripted_screen.h"
#include "tests/support/temp_dir.h"

namespace {

using morvane::game::Direction;
using morvane::location_editor::qt::LocationEditorWindow;
using namespace morvane::test_support;

using Steps = std::map<std::string, std::vector<std::string>>;

// What the author does after pasting: under each action header named in
// `steps`, the lines "Steps=" count and "S 1=", "S 2=", ... are added.
std::string WriteSteps(const QByteArray& block, const Steps& steps) {
    // split('\n') leaves each line ending in '\r'. chopped(1) drops that '\r' so the line can be
    // matched against the header names, and the line itself is written back with its '\r'. For
    // example "<ACT_ 1_ 2>\r" matches, and "Steps=1" plus step 1 "=L2" are written beneath it.
    std::string text;
    for (const QByteArray& line : block.split('\n')) {
        if (line.isEmpty())
            continue;  // behind the block's last line break
        text += line.toStdString() + "\n";
        const auto under = steps.find(line.chopped(1).toStdString());
        if (under == steps.end())
            continue;
        text += "Steps=" + std::to_string(under->second.size()) + "\r\n";
        for (std::size_t j = 0; j < under->second.size(); ++j) {
            text += morvane::shared::keys::IndexedKey(morvane::shared::keys::kStep,
                                                      static_cast<long long>(j + 1)) +
                    "=" + under->second[j] + "\r\n";
        }
    }
    return text;
}

// A main file with the variable "door", shown in the status line, and the
// one resource file "rooms.txt".
std::string MainFile() {
    using namespace morvane::shared::keys;
    // One backpack slot, and one variable, door, starting at 0 and shown in the status line.
    return CrLfLines({"<HEADER>", "Name=Pasted", "Author=Tester", "BPSlots=1", "VarShowed=door",
                      "<RESFILES>", "Num=1", ResKey(1) + "=rooms.txt", "<VARIABLES>", "Num=1",
                      VarNameKey(1) + "=door", VarValueKey(1) + "=0", "<END>"});
}

}  // namespace

class LocationEditorPastedBlock : public QObject {
    Q_OBJECT

  private slots:
    // Builds two locations in the editor window and copies each block from the clipboard. It then
    // writes them into rooms.txt with steps added and plays them in the game.
    void pastedBlocksPlayInTheGame() {
        LocationEditorWindow form;
        form.show();
        Type(&form, "txtNum", "1");
        Type(&form, "txtTitle", "Hall");
        Click(&form, "Frame1/Command1");
        Type(&form, "Frame1/txtS", "2");
        QVERIFY(AddEntry(form, ActionDialog(), "", "Open door"));
        QVERIFY(AddEntry(form, ActionDialog(), "door=1", "Go through"));
        QVERIFY(AddEntry(form, TextDialog(), "", "A hall./"));
        QVERIFY(AddEntry(form, TextDialog(), "door=1", "The door stands open."));
        // PressOk clicks OK, answers the message box, and returns what the clipboard holds after
        // that.
        const QByteArray hall = PressOk(form).clipboard;

        Type(&form, "txtNum", "2");
        Type(&form, "txtTitle", "Garden");
        Click(&form, "Frame1/Command1");
        Type(&form, "Frame1/txtN", "1");
        QVERIFY(AddEntry(form, ActionDialog(), "", "Rest"));
        QVERIFY(AddEntry(form, TextDialog(), "", "Green grass."));
        const QByteArray garden = PressOk(form).clipboard;

        TempDir dir;
        dir.Write("main.txt", MainFile());
        // In the Hall, action 1 sets door to 1 and shows a message, and action 2 gives "L2", which
        // the test follows into the Garden. The Garden's action 1 is "W".
        dir.Write("rooms.txt",
                  WriteSteps(hall, {{"<ACT_ 1_ 1>", {"$door=1", "MThe door creaks open."}},
                                    {"<ACT_ 1_ 2>", {"L2"}}}) +
                      WriteSteps(garden, {{"<ACT_ 2_ 1>", {"W"}}}));

        ScriptedScreen screen;
        // The game gets a FixedRandom and a function that always returns 0.0.
        morvane::game::Game game(screen, std::make_unique<FixedRandom>(), [] { return 0.0; });
        game.OpenQuest(dir.path().string(), "main.txt");
        QVERIFY(game.RunQuest());
        // A reference, so each later check reads the view as the last command left it.
        const morvane::game::PlayView& view = game.View();
        QCOMPARE(view.caption, std::string("Hall"));
        QCOMPARE(view.description, std::string("A hall.\r\n"));
        QCOMPARE(view.actions, std::vector<std::string>({"Open door"}));
        QCOMPARE(view.status, std::string(" 0"));

        // DoIt takes the action row. Setting door to 1 brings in both the conditional text and "Go
        // through".
        game.DoIt(0);
        QCOMPARE(screen.Messages(), std::vector<std::string>({"The door creaks open."}));
        QCOMPARE(view.description, std::string("A hall.\r\nThe door stands open."));
        QCOMPARE(view.actions, std::vector<std::string>({"Open door", "Go through"}));
        QCOMPARE(view.status, std::string(" 1"));

        game.DoIt(1);
        QCOMPARE(view.caption, std::string("Garden"));
        QCOMPARE(view.description, std::string("Green grass."));
        game.Move(Direction::N);
        QCOMPARE(view.caption, std::string("Hall"));
        game.Move(Direction::E);  // closed: "0"
        QCOMPARE(view.caption, std::string("Hall"));
        game.Move(Direction::S);
        QCOMPARE(view.caption, std::string("Garden"));

        QVERIFY(view.open);
        game.DoIt(0);  // Rest: the step "W" wins the game
        QVERIFY(!view.open);
        // The screen is never cleared, so the two messages are the door's creak and the one shown
        // when the game is won.
        QCOMPARE(screen.Messages().size(), std::size_t(2));
    }
};

QTEST_MAIN(LocationEditorPastedBlock)
#include "pasted_block_test.moc"
