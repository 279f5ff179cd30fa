// morvane-tty as a player meets it: a process reading commands from its
// standard input and writing every screen to its standard output.
#include <gtest/gtest.h>

#include <cmath>

#include "game/random_source.h"
#include "shared/version.h"
#include "tests/game/tty/run_tty.h"
#include "tests/support/example_quest.h"

namespace morvane::test_support {
namespace {

using Lines = std::vector<std::string>;

// Joins the lines into the standard input text with a newline after each, the last included, so an
// empty list gives empty input.
std::string Script(const Lines& lines) {
    std::string script;
    for (const std::string& line : lines)
        script += line + "\n";
    return script;
}

// Each test gets its own temporary folder, quest, and a TtyProgram that runs the program and
// returns a TtyRun with its status and both output streams.
class TtyTest : public ::testing::Test {
  protected:
    // The example quest, copied so that saved games land in the test's
    // own folder.
    std::string Lantern() {
        // The copy is made only on the first call, so later calls in the same test return the same
        // folder and keep any games saved there.
        const std::string folder = (quest.path() / "lantern").string();
        if (!std::filesystem::exists(folder)) {
            // CopyExampleQuest finds the example quest only when the test runs through CTest,
            // which the failure message points out.
            EXPECT_TRUE(CopyExampleQuest("lantern", folder)) << "run through CTest";
        }
        return folder;
    }
    TtyRun Play(const std::string& folder, const Lines& commands) {
        // The folder and file go in as two arguments, and the commands as standard input.
        return tty.Run({folder, "main.txt"}, Script(commands));
    }

    TempDir quest;
    TtyProgram tty;
};

// The menu starts with a blank line and ends in the prompt with no newline, so the echoed command
// follows on the same line.
constexpr const char* kLanternMenu =
    "\nMain Menu\nName: The Last Lantern\nAuthor: The Morvane team\n"
    "Commands: new, load, dir, quit\nmenu> ";

TEST_F(TtyTest, PlaysTheExampleQuestToTheWin) {
    // The commands walk the quest to its win; about, char and notes in the middle check the side
    // screens on the way.
    const TtyRun run = Play(Lantern(), {"new",   "w",     "do 1", "do 1",  "look 1",
                                        "do 1",  "do 2",  "e",    "ne",    "do 1",
                                        "do 1",  "do 1",  "sw",   "e",     "do 1",
                                        "w",     "ne",    "ne",   "do 1",  "do 1",
                                        "do 1",  "about", "char", "notes", "notes Light it!",
                                        "notes", "do 1",  "quit"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Each echoed command follows its prompt, and a move redraws the whole location after a blank
    // line.
    const std::string start =
        std::string(kLanternMenu) +
        "new\n"
        "\n"
        "Location: Saltmere Harbour\n"
        "  Dusk over Saltmere harbour. A storm is rolling in, and the lighthouse up on "
        "the cliff stands dark.\n"
        "  Out at sea a ship's light bobs towards the rocks.\n"
        "  Tavern north, chandler east, the keeper's cottage west; the cliff path "
        "climbs north-east.\n"
        "Actions:\n"
        "  1. Read the notice board\n"
        "  2. Look out to sea\n"
        "Inventory: (none)\n"
        "Status:  2\n"
        "Exits: n w e ne\n"
        "> w\n"
        "\n"
        "Location: Keeper's Cottage\n"
        "  A cold cottage that smells of pipe smoke. A half-eaten kipper lies on a "
        "plate.\n"
        "  The table drawer stands ajar.\n";
    // Only the start is compared here; the middle is checked by the searches below and the end by
    // ending.
    EXPECT_EQ(run.out.substr(0, start.size()), start);
    EXPECT_NE(run.out.find("> about\nMessage [About]: The Last Lantern, a ten-minute quest."),
              std::string::npos);
    EXPECT_NE(run.out.find("> char\nQuest: The Last Lantern\nPoints:  50 of 100\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("> notes\nNotes: (none)\n> notes Light it!\nNotes saved.\n"
                           "> notes\nNotes:\n  Light it!\n"),
              std::string::npos);
    // The win messages are followed by the menu again, and the final quit leaves from it.
    const std::string ending =
        "> do 1\n"
        "Message [MORVANE]: You find matches in a tin and strike one. The lantern roars into "
        "light, and its beam sweeps the sea.\n"
        "Message [MORVANE]: Far out, the ship turns away from the Teeth. Its foghorn booms a "
        "thank-you.\n"
        "Message [U WIN THIS GAME!!!]: YOU WIN! You take  100points of 100\n" +
        std::string(kLanternMenu) + "quit\n";
    // Keeps substr from starting before the beginning when the output is shorter than the ending.
    ASSERT_GE(run.out.size(), ending.size());
    EXPECT_EQ(run.out.substr(run.out.size() - ending.size()), ending);
}

TEST_F(TtyTest, SavesAndLoadsThroughTheInputPrompts) {
    const std::string folder = Lantern();
    const std::string saved = folder + "/tavern.sav";
    // do 3 in the tavern asks for a save name. The second save finds the file, and "no" keeps the
    // first, so loading gives coins 2 and drawer 0. The third save answers "yes" and replaces it,
    // so loading then gives coins 4 and drawer 1.
    const TtyRun run = Play(
        folder, {"new", "n", "do 3", "tavern.sav",
                 // Asked before overwriting: No keeps the file, Yes replaces it.
                 "s", "w", "do 1", "e", "n", "do 3", "tavern.sav", "no", "expect var coins = 4",
                 "quit", "load", "tavern.sav", "expect location 2", "expect var coins = 2",
                 "expect var drawer = 0", "expect screen Location: The Drowned Rat", "s", "w",
                 "do 1", "e", "n", "do 3", "tavern.sav", "yes", "quit", "load", "tavern.sav",
                 "expect var coins = 4", "expect var drawer = 1", "quit", "quit"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Three saves and two loads, each with the typed name echoed after its prompt.
    EXPECT_EQ(Occurrences(run.out, "Input [Saving]: Enter filename> tavern.sav\n"), 3);
    EXPECT_EQ(Occurrences(run.out, "Input [Loading]: Enter filename> tavern.sav\n"), 2);
    EXPECT_NE(run.out.find("Question [Saving]: File already exists.overwrite (yes/no)> no\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("Question [Saving]: File already exists.overwrite (yes/no)> yes\n"),
              std::string::npos);
    // Overwritten by Yes: the tavern, the harbour before it, the letter in
    // the backpack, the score and the coins.
    const std::string start = " 2\r\n 1\r\n 52\r\n 0\r\n 0\r\n 0\r\n 4\r\n";
    // Each saved value sits on its own line with a leading blank and a CRLF ending; only the start
    // of the file is compared.
    EXPECT_EQ(ReadBytes(saved).substr(0, start.size()), start);
}

TEST_F(TtyTest, UndoTakesBackMovesAndActionsOneAtATime) {
    // undo at the menu is an unknown command, and right after new there is nothing to undo. Then
    // each undo takes back one step: the key action, the coins action, then the move west. The
    // last undo, back at location 1, has nothing left. The second game is quit after one move so
    // the third can show that its new start brings no undo with it.
    const TtyRun run = Play(Lantern(), {"undo",
                                        "new",
                                        "undo",
                                        "w",
                                        "do 1",
                                        "expect var coins = 4",
                                        "do 1",
                                        "expect var key = 1",
                                        "undo",
                                        "expect var key = 0",
                                        "expect var coins = 4",
                                        "expect screen Inventory:",
                                        "expect screen   1. B 1:Keeper's letter",
                                        "undo",
                                        "expect var coins = 2",
                                        "expect screen Inventory: (none)",
                                        "undo",
                                        "expect location 1",
                                        "expect screen Location: Saltmere Harbour",
                                        "undo",
                                        "expect location 1",
                                        "quit",
                                        "new",
                                        "w",
                                        "quit",
                                        "new",
                                        "undo",
                                        "quit"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Not a menu command; in play, nothing left to undo is said, and a new
    // game starts with nothing to undo.
    EXPECT_NE(
        run.out.find("menu> undo\nUnknown command \"undo\". Commands: new, load, dir, quit\n"),
        std::string::npos)
        << run.out;
    // Three times: right after the first new, after every step was undone, and in the third game.
    EXPECT_EQ(Occurrences(run.out, "> undo\nMessage [Undo]: There is nothing to undo.\n"), 3);
    // An undo shows the restored screen at once.
    EXPECT_NE(run.out.find("> undo\n\nLocation: Saltmere Harbour\n"), std::string::npos);
}

TEST_F(TtyTest, TheDeathMarkerShowsThePlaceThenEndsTheGame) {
    // The second new checks that dying leads back to the menu and to a fresh game, and char then
    // shows its points.
    const TtyRun run = Play(FixtureQuest("death_marker"), {"new", "do 1", "new", "char"});
    EXPECT_EQ(run.status, 0);
    const std::string death =
        "> do 1\n"
        "\n"
        "Location: The pit\n"
        "  It is very dark down here.\n"
        "  Something bites you.\n"
        "Actions:\n"
        "  1. Climb out\n"
        "Inventory: (none)\n"
        "Status:  3\n"
        "Exits: (none)\n"
        "Message [You dead]: You have died!!!\n"
        "\n"
        "Main Menu\n";
    // The place is shown first, then the death message, then the menu, with no other output in
    // between.
    EXPECT_NE(run.out.find(death), std::string::npos) << run.out;
    // Text that only a later step would show must never appear, so the game ended at once.
    EXPECT_EQ(run.out.find("Nobody ever reads this."), std::string::npos);
    // The next game starts afresh at the edge, with every life back.
    EXPECT_NE(run.out.find("menu> new\n\nLocation: Edge of the pit\n"), std::string::npos);
    EXPECT_NE(run.out.find("Points:  3 of 3"), std::string::npos);
}

TEST_F(TtyTest, AFullBackpackStopsTheAction) {
    // The first do 1 takes the stone and fills the backpack, so the second must fail; the feather
    // variable must stay 0.
    const TtyRun run = Play(FixtureQuest("full_backpack"),
                            {"new", "do 1", "do 1", "expect var feather = 0", "look 1"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("> do 1\nMessage [MORVANE]: You pick up the stone.\n"),
              std::string::npos);
    // The refused action gives its message, and the location is shown again.
    EXPECT_NE(run.out.find("> do 1\nMessage [MORVANE]: Cannot take this item: backpack full\n\n"
                           "Location: Garden shed\n"),
              std::string::npos);
    EXPECT_EQ(run.out.find("You pick up the feather."), std::string::npos);
    // Only the stone is in the inventory, so look 1 below refers to it.
    EXPECT_NE(run.out.find("Inventory:\n  1. B 1:Smooth stone\n"), std::string::npos);
    // look 1 opens the item's own screen, titled with the item's name.
    EXPECT_NE(run.out.find("> look 1\n\nLocation: Smooth stone\n"), std::string::npos);
}

TEST_F(TtyTest, AnUnknownCommandPrintsTheHelpAndChangesNothing) {
    // Each bad command must leave the game as it was, and the expect lines at the end confirm
    // location 1 and coins 2.
    const TtyRun run = Play(Lantern(), {"frobnicate", "new", "xyzzy", "do 7", "look 1", "s",
                                        "go north", "expect location 1", "expect var coins = 2"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The output is split into lines, and has asks for an exact whole line.
    const Lines lines = OutputLines(run.out);
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("menu> frobnicate"));
    // The menu's help lists only the menu commands, while in play the longer list below is given.
    EXPECT_TRUE(has("Unknown command \"frobnicate\". Commands: new, load, dir, quit"));
    EXPECT_TRUE(
        has("Unknown command \"xyzzy\". Commands: do N, do \"CAPTION\", do, n, ne, e, se, s, "
            "sw, w, nw, look N, about, char, notes, notes TEXT, undo, map, quit"));
    // An action number out of range names the valid range, here 1 to 2 for the two actions at the
    // harbour.
    EXPECT_TRUE(has("There is no action 7. Choose 1 to 2."));
    EXPECT_TRUE(has("There is no item 1."));
    EXPECT_TRUE(has("There is no exit that way."));
    EXPECT_TRUE(
        has("Unknown command \"go north\". Commands: do N, do \"CAPTION\", do, n, ne, e, se, "
            "s, sw, w, nw, look N, about, char, notes, notes TEXT, undo, map, quit"));
    // Nothing was shown again: the start location is the only display.
    EXPECT_EQ(Occurrences(run.out, "Location: "), 1);
}

// with_quest chooses whether the quest is given on the command line, and input stops just at the
// prompt under test.
struct EndCase {
    const char* name;
    bool with_quest;
    Lines input;
    const char* shown;  // what the output shows at the end of the input
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class EndOfInput : public TtyTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfInput, EndsTheRunQuietly) {
    const std::string folder = Lantern();
    // An earlier saved game, for the question before overwriting it.
    const std::string saved = quest.Write("lantern/old.sav", " 1\r\n 0\r\n");
    const EndCase& c = GetParam();
    const TtyRun run = tty.Run(c.with_quest ? Lines{folder, "main.txt"} : Lines{}, Script(c.input),
                               quest.path().string());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(c.shown), std::string::npos) << run.out;
    // No run may change the old save, not even the one that ends at the overwrite question.
    EXPECT_EQ(ReadBytes(saved), " 1\r\n 0\r\n");
}

// Each case ends the input at one prompt, where the program writes "(end of input)". A pending
// save or load is dropped with a warning, or without one at the overwrite question. The game's own
// message after the save still follows, and the status stays 0.
INSTANTIATE_TEST_SUITE_P(
    EveryPrompt, EndOfInput,
    ::testing::Values(
        EndCase{"AtTheDirectory", false, {}, "Select file\nDirectory> (end of input)\n"},
        EndCase{"AtTheFile", false, {"lantern"}, "Directory> lantern\nFile> (end of input)\n"},
        EndCase{"AtTheMenu", true, {}, "menu> (end of input)\n"},
        EndCase{"InPlay", true, {"new"}, "Exits: n w e ne\n> (end of input)\n"},
        EndCase{"AtTheSaveName",
                true,
                {"new", "n", "do 3"},
                "Input [Saving]: Enter filename> (end of input)\n"
                "Warning [Saving]: No file name given, so the game was not saved.\n"
                "Message [MORVANE]: You doze by the fire for a moment. (Load Game in the main "
                "menu brings you back to this spot.)\n"},
        EndCase{"AtTheOverwriteQuestion",
                true,
                {"new", "n", "do 3", "old.sav"},
                "Question [Saving]: File already exists.overwrite (yes/no)> (end of input)\n"
                "Message [MORVANE]: You doze by the fire for a moment. (Load Game in the main "
                "menu brings you back to this spot.)\n"},
        EndCase{"AtTheLoadName",
                true,
                {"load"},
                "Input [Loading]: Enter filename> (end of input)\n"
                "Warning [Loading]: No file name given, so no game was loaded.\n"}));

TEST_F(TtyTest, WithoutAQuestItAsksForTheFolderAndTheFileUntilTheFileExists) {
    Lantern();
    // The misspelled file name gives an error, and the folder and file questions start again.
    const TtyRun run = tty.Run({}, Script({"lantern", "mian.txt", "lantern", "main.txt", "quit"}),
                               quest.path().string());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "Select file\nDirectory> lantern\nFile> mian.txt\n"
              "Warning [Error]: Error:file not exists.\n"
              "Select file\nDirectory> lantern\nFile> main.txt\n" +
                  std::string(kLanternMenu) + "quit\n");
}

TEST_F(TtyTest, AMissingQuestOnTheCommandLineIsReportedAndAskedFor) {
    // The missing folder on the command line fails first, and the folder typed next succeeds. Then
    // "dir" in the menu asks again, and the missing folder fails a second time.
    const TtyRun run =
        tty.Run({(quest.path() / "nowhere").string(), "main.txt"},
                Script({Lantern(), "main.txt", "dir", "nowhere", "main.txt", "quit"}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Occurrences(run.out, "Warning [Error]: Error:file not exists.\n"), 2);
    // A wrong choice through "dir" keeps the quest of the menu.
    EXPECT_NE(run.out.find("Error:file not exists.\nmenu> quit\n"), std::string::npos);
    // Only the first good choice prints the menu with the quest's name; the failed "dir" choice
    // goes back to the bare menu prompt.
    EXPECT_EQ(Occurrences(run.out, "Name: The Last Lantern"), 1);
}

TEST_F(TtyTest, ASeedFixesTheRandomSteps) {
    // The tavern's dice: 1 + the first draw of the generator seeded with 7,
    // taken three times; every new game seeds afresh. The roll is forgotten
    // after the game, but the purse of 2 coins shows it: a six doubles it,
    // three or less takes a coin.
    const auto random = game::MakeDefaultRandom();
    // This is the program's draw, taken through the same generator. A draw of 0.9 gives floor(5.4)
    // = 5 and a dice of 6, so the 2 coins become 4. A draw of 0.3 gives a dice of 2 and leaves 1
    // coin. A dice of 4 or 5 keeps 2.
    random->Seed(7);
    const int dice = 1 + static_cast<int>(std::floor(random->Next() * 6));
    const int coins = dice == 6 ? 4 : dice <= 3 ? 1 : 2;
    const std::string check = "expect var coins = " + std::to_string(coins);
    const Lines game = {"new", "n", "do 2", check, "quit"};
    Lines games;
    // The same game runs three times in one process, and each new game seeds with 7 again, so all
    // three rolls must match the one computed here.
    for (int i = 0; i < 3; ++i)
        games.insert(games.end(), game.begin(), game.end());
    // Only the status and the empty error stream are checked, so the expect lines carry the test.
    const TtyRun run = tty.Run({"--seed", "7", Lantern(), "main.txt"}, Script(games));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

TEST_F(TtyTest, AWrongCommandLineIsNamedWithStatusTwo) {
    struct Case {
        Lines args;
        const char* error;
    };
    // Each case is a whole command line. The error goes to standard error behind the program name,
    // with a hint to --help, and nothing goes to standard output. "--colour a b" shows that an
    // unknown option is named even when arguments follow it.
    const std::vector<Case> cases = {
        {{"--seed"}, "option --seed needs a value"},
        {{"--seed", "x"}, "--seed needs a number, not \"x\""},
        {{"--seed=x"}, "--seed needs a number, not \"x\""},
        {{"--check"}, "option --check needs a value"},
        {{"--check="}, "--check needs a walkthrough file"},
        {{"--colour", "a", "b"}, "unknown option --colour"},
        {{"-q"}, "unknown option -q"},
        {{"--raw=yes"}, "option --raw takes no value"},
        {{"--map-svg="}, "--map-svg needs a file name"},
    };
    for (const Case& c : cases) {
        const TtyRun run = tty.Run(c.args, "");
        // args[0] labels which case failed.
        EXPECT_EQ(run.status, 2) << c.args[0];
        EXPECT_EQ(run.err, "morvane-tty: " + std::string(c.error) +
                               "\nTry \"morvane-tty --help\" for more information.\n")
            << c.args[0];
        EXPECT_EQ(run.out, "") << c.args[0];
    }
}

TEST_F(TtyTest, MapListsTheVisitedPlacesWithWhereEachOpenExitLeads) {
    // The first map, right after new, knows only the start, with every exit unexplored. After
    // going west, back and north, it shows where the opened exits lead.
    const TtyRun run = Play(Lantern(), {"new", "map", "w", "e", "n", "map", "quit", "quit"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("> map\nMap:\n  Saltmere Harbour (you are here): N unexplored, "
                           "W unexplored, E unexplored, NE unexplored\n"),
              std::string::npos)
        << run.out;
    // The map ends straight in the play prompt, so the list is the whole answer.
    EXPECT_NE(run.out.find("> map\nMap:\n"
                           "  Saltmere Harbour: N The Drowned Rat, W Keeper's Cottage, "
                           "E unexplored, NE unexplored\n"
                           "  The Drowned Rat (you are here): S Saltmere Harbour\n"
                           "  Keeper's Cottage: E Saltmere Harbour\n> "),
              std::string::npos)
        << run.out;
}

TEST_F(TtyTest, MapSvgDrawsTheLastGamesMapAtTheEnd) {
    const std::string svg = (quest.path() / "walk.svg").string();
    const TtyRun run = tty.Run({"--map-svg", svg, Lantern(), "main.txt"},
                               Script({"new", "w", "e", "n", "quit", "quit"}));
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string drawn = ReadBytes(svg);
    EXPECT_NE(drawn.find("<svg"), std::string::npos);
    // The apostrophe is written as "&#39;" in the drawing.
    for (const char* title : {"Saltmere Harbour", "Keeper&#39;s Cottage", "The Drowned Rat"})
        EXPECT_NE(drawn.find(title), std::string::npos) << title;
    // Only visited places are drawn.
    EXPECT_EQ(drawn.find("Mrs Wick"), std::string::npos);  // never visited
    // A folder given as the SVG path cannot be written as a file, so the run ends with status 5
    // and a message, even after a plain quit.
    const TtyRun unwritable =
        tty.Run({"--map-svg", quest.path().string(), Lantern(), "main.txt"}, Script({"quit"}));
    EXPECT_EQ(unwritable.status, 5);
    EXPECT_NE(unwritable.err.find("the map was not written"), std::string::npos) << unwritable.err;
}

TEST_F(TtyTest, HelpAndVersionAnswerAndEnd) {
    const TtyRun help = tty.Run({"--help"}, "new\n");
    EXPECT_EQ(help.status, 0);
    // rfind from position 0 tests that the help starts with the usage line.
    EXPECT_EQ(help.out.rfind("usage: morvane-tty", 0), 0u);
    EXPECT_NE(help.out.find("--raw"), std::string::npos);
    EXPECT_NE(help.out.find("--map-svg FILE"), std::string::npos);
    // The short -V and the shortened --vers answer just like --version, and the "new" on the input
    // is never read.
    for (const Lines& args : {Lines{"--version"}, Lines{"-V"}, Lines{"--vers"}}) {
        const TtyRun version = tty.Run(args, "new\n");
        EXPECT_EQ(version.status, 0) << args[0];
        EXPECT_EQ(version.out, std::string("morvane-tty ") + kVersion + "\n") << args[0];
        EXPECT_EQ(version.err, "") << args[0];
    }
}

TEST_F(TtyTest, TheQuestIsTwoArgumentsOrOneHoldingBoth) {
    // A folder with blanks in its name, given as one argument.
    const std::string folder = (quest.path() / "My Quests" / "the lantern").string();
    std::filesystem::create_directories(quest.path() / "My Quests");
    ASSERT_TRUE(CopyExampleQuest("lantern", folder));
    const std::string menu = "Name: The Last Lantern";
    struct Case {
        const char* name;
        Lines args;
    };
    // Options may follow the quest, and "--" lets the quest follow it.
    const std::vector<Case> cases = {
        {"two arguments, folder with blanks", {folder, "main.txt"}},
        {"options behind the quest", {folder, "main.txt", "--seed=3"}},
        {"after --", {"--", folder, "main.txt"}},
    };
    for (const Case& c : cases) {
        const TtyRun run = tty.Run(c.args, "quit\n");
        EXPECT_EQ(run.status, 0) << c.name;
        // Each form opens straight on the lantern quest's menu.
        EXPECT_EQ(run.out.rfind("\nMain Menu\n" + menu, 0), 0u) << c.name << run.out;
    }
    // The one-line form: the folder ends at the first blank, so it cannot
    // hold one.
    const TtyRun one_line = tty.Run({Lantern() + " main.txt"}, "quit\n");
    EXPECT_EQ(one_line.out.rfind("\nMain Menu\n" + menu, 0), 0u) << one_line.out;
    // Here the split gives the folder "the" and the file "lantern main.txt", which does not exist,
    // so the error is shown; the empty input then ends the run with status 0.
    const TtyRun split =
        tty.Run({"the lantern main.txt"}, "", (quest.path() / "My Quests").string());
    EXPECT_EQ(split.status, 0);
    EXPECT_NE(split.out.find("Error:file not exists.\n"), std::string::npos) << split.out;
}

}  // namespace
}  // namespace morvane::test_support
