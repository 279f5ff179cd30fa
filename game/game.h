// The game engine: one object per game program run, holding the game state
// and offering every operation of the main menu and the play window. Front
// ends call these operations from their click handlers and draw what the
// engine hands to their Screen; no game rule lives in a front end.
//
// A typical run:
//   Game game(screen);
//   if (game.Main(command_line) == FirstWindow::Menu) show_menu(game.MenuLoad());
//   game.RunQuest();                  // New Game: the play window opens
//   game.DoIt(selected_action_row);   // Do It, then redraw from the view
//   game.Move(Direction::N);          // a compass button
//
// Quest files are read through one QuestIndex: every operation is one
// command, which checks each quest file once with stat and sees a changed
// file at once, so the game always shows the files as they are on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/automap.h"
#include "game/game_state.h"
#include "game/play_view.h"
#include "game/quest_tables.h"
#include "game/random_source.h"
#include "game/reading_memo.h"
#include "game/screen.h"
#include "game/startup.h"
#include "shared/quest_index.h"
#include "syntax/condition_reading.h"
#include "syntax/step_reading.h"

namespace morvane::game {

// The eight compass buttons, named by their exit keys.
enum class Direction { N, NW, W, SW, S, SE, E, NE };

// What the character window shows beside "Quest:" and "Points:".
struct CharTexts {
    std::string quest_name;  // the quest's "Name"
    std::string points;      // the "VarPt" variable in number form, " of ", "MaxPt"
};

// The two labels of the main menu.
struct MenuTexts {
    std::string name;    // the quest's "Name"
    std::string author;  // its "Author"
};

// Everything a game in progress is: what Snapshot() takes and Restore()
// puts back. Undo and the state-space explorer go back in time with it.
struct GameSnapshot {
    GameState state;
    PlayView view;
    std::optional<std::int16_t> last_shown;
    Automap map;
    std::optional<std::int16_t> item_page;
};

// Which window start-up shows first.
enum class FirstWindow { Selection, Menu };

class Game {
  public:
    // `screen` must outlive the game. `random` and `clock` feed the step
    // "r": the clock's value seeds the generator at each opening of the play
    // window.
    explicit Game(Screen& screen, std::unique_ptr<RandomSource> random = MakeDefaultRandom(),
                  SeedClock clock = SecondsSinceMidnight);

    // ---- Start-up and the main menu --------------------------------------

    // Start-up with the text behind the program's name: empty gives the
    // selection window; "DIR FILE" chooses that quest (the directory ends at
    // the first blank, further blanks leave the file name) and gives the
    // menu. A main file that does not exist is reported ("Error:file not
    // exists.") and gives the selection window instead.
    FirstWindow Main(const std::string& command_line);
    // The same with the quest already named (from the program's arguments);
    // none gives the selection window.
    FirstWindow Main(const std::optional<QuestChoice>& quest);

    // The one way every front end chooses a quest: the folder `quest_dir`
    // (made absolute against the current directory) and the main file in
    // it. Returns true and chooses the quest when that file exists;
    // otherwise shows "Error:file not exists." (title "Error", warning
    // icon), returns false and changes nothing.
    bool ChooseQuest(const std::string& quest_dir, const std::string& main_file);

    // OK of the selection window: the quest folder `folder` (Text1) below
    // the program's folder (an absolute `folder` as it is), the main file
    // `main_file` (Text2) in it, chosen as ChooseQuest does.
    bool ChooseQuestBelow(const std::string& program_dir, const std::string& folder,
                          const std::string& main_file);

    // Chooses a quest directly: QuestDir (made absolute against the current
    // directory) and MainFile. Checks nothing.
    void OpenQuest(const std::string& quest_dir, const std::string& main_file);

    // The menu's labels for the chosen quest: "Name" and "Author".
    MenuTexts MenuLoad() const;

    // New Game: builds the tables from the main file, opens the play window
    // on location 1 and hides the menu. Returns false, with a message and
    // nothing changed, when the main file cannot start a game (unreadable,
    // or a count that is not a whole number from 0 to 32767).
    bool RunQuest();

    // Load Game: asks for a file name ("Enter filename", "Loading"),
    // offering the saved games found in the quest folder, reads
    // the saved game, opens the play window on the saved location and hides
    // the menu. Returns false, with a message and nothing changed, when the
    // name is empty, the file cannot be read, is larger than 256 MiB or is
    // too short, or a number in it does not fit 16 bits. Only the lines the
    // quest needs are read.
    bool LoadGame();

    // ---- The play window -------------------------------------------------

    // What the play window shows; PlayViewChanged hands out the same data.
    const PlayView& View() const { return view_; }

    // Do It with the row `selected_action` of View().actions chosen, or none.
    // Runs the first action of the location whose text equals the row's text
    // (the empty text with none chosen), then shows the location that
    // CurLoc names, unless a step ended the game.
    void DoIt(std::optional<std::size_t> selected_action);

    // A compass button: an exit value of exactly "0" does nothing; any other
    // moves there.
    void Move(Direction direction);

    // Look with the row `selected_item` of View().inventory chosen, or none:
    // shows the item's own location.
    void Look(std::optional<std::size_t> selected_item);

    // About: the main file's "About" text in a box titled "About".
    void About();

    // What the character window shows when it opens.
    CharTexts Char() const;

    // The notes window: Notes() fills it when it opens, SetNotes() is its OK.
    const std::string& Notes() const { return state_.NotesText; }
    void SetNotes(const std::string& text) { state_.NotesText = text; }

    // Quit of the play window (and closing it by the window system): the
    // play window closes, the menu returns. Nothing is saved.
    void Quit();

    // ---- The rules beneath the buttons -----------------------------------

    // The index (from 1) of the last variable named exactly `name`, or 0.
    std::int16_t VarIndex(const std::string& name) const;
    // The value of the last variable named exactly `name`, or 0.
    std::int16_t VarValue(const std::string& name) const;
    // Evaluates a condition against the variables as they are now.
    bool CheckCondition(const std::string& condition) const;
    // Runs one step of the step language.
    void DoStep(const std::string& step);
    // The first free backpack slot (from 1), or 0 when all are taken.
    std::int16_t FindEmptyInv() const;
    // Displays location `numloc` in the open play window. A location that
    // no quest file holds is reported and the last location shown stays.
    void ShowLocation(std::int16_t numloc);
    // The quest file that holds location `numloc`: the last resource file
    // that has it, else the main file, else "".
    std::string Findwhere(std::int16_t numloc) const;
    // Where saved games are written, read and looked for: the quest folder,
    // unless a front end directs them into `dir` (made absolute against the
    // current directory; the empty text is the quest folder again). The
    // author's replays keep them in a scratch folder of their own, so that
    // a replay never writes into the quest. An absolute name typed for a
    // save stays as it is.
    void SetSavedGamesDir(const std::string& dir);
    const std::string& SavedGamesDir() const;
    // The save step: asks for a file name and writes the saved game. A
    // target that is no regular file, or a main file whose counts cannot be
    // read, is reported and nothing is written.
    void SaveGame();

    // The game as it is now, and back to a game taken earlier: Restore()
    // puts the state and the play window's contents back as they were and
    // redraws them (PlayViewChanged); it reads no file and runs no step.
    GameSnapshot Snapshot() const { return {state_, view_, last_shown_, map_, item_page_}; }
    void Restore(const GameSnapshot& snapshot);

    // The places visited in this game, as the map shows them. Every display
    // of a location adds it, except an item's page opened with Look (and
    // its redraws): items are not places.
    const Automap& Map() const { return map_; }
    // Whether displays add to the map (on unless turned off). A tool that
    // plays many games from copied snapshots and never shows a map (the
    // explorer) turns it off: each new visit would copy the map into every
    // snapshot taken after it.
    void KeepMap(bool keep) { keep_map_ = keep; }

    // The screen this game speaks through, for helpers that speak for it
    // (the undo history).
    Screen& GetScreen() const { return screen_; }

    // The quest files as the game reads them: tools share the game's view
    // of them, tests read its counters.
    shared::QuestIndex& QuestFiles() const { return quest_; }

    // The whole state, for front ends that show it and for tests and tools
    // that set it up.
    GameState& State() { return state_; }
    const GameState& State() const { return state_; }

  private:
    friend class StepRunner;  // the step language, in steps.cpp

    // The step language's readings (steps.cpp, conditions.cpp): a step is
    // split once per distinct text, and a condition read runs against the
    // variables as they are now.
    void RunStep(const syntax::StepReading& step);
    bool Holds(const syntax::ConditionReading& condition) const;
    static std::string_view StepTextOf(const syntax::StepReading& step) { return step.step.Text(); }
    ReadingMemo<syntax::StepReading, &syntax::ReadStep, &Game::StepTextOf> steps_;

    // The commands behind the public ones of the same name, which run each
    // of them under a guard (command_guard.cpp): when memory runs out, the
    // command is abandoned with a message and the game is left as it was.
    FirstWindow MainCommand(const std::string& command_line);
    bool ChooseQuestBelowCommand(const std::string& program_dir, const std::string& text1,
                                 const std::string& text2);
    MenuTexts MenuLoadCommand() const;
    bool RunQuestCommand();
    bool LoadGameCommand();
    void DoItCommand(std::optional<std::size_t> selected_action);
    void MoveCommand(Direction direction);
    void LookCommand(std::optional<std::size_t> selected_item);
    void AboutCommand();
    CharTexts CharCommand() const;
    template <typename Result, typename Command>
    Result Guarded(Result abandoned, Command&& command);
    template <typename Result, typename Command>
    Result GuardedReading(Result abandoned, Command&& command) const;

    // Quest files (game.cpp).
    std::string QuestPath(const std::string& name) const;
    // A saved game's name in the saved games' folder.
    std::string SavedGamePath(const std::string& name) const;
    // QuestPath of the main file and of LocFile, kept between calls.
    const std::string& MainPath() const;
    const std::string& LocPath() const;
    // Hands the resource list to the quest index when it differs from the
    // one it has, checked once per command.
    void SyncResourceFiles() const;
    std::string MainValue(std::string_view header, std::string_view key) const;
    // MainValue as a function, for the table readers.
    MainLookup MainLookupFn() const;
    std::string LocationValue(std::int16_t location, std::string_view key) const;
    void Warn(const std::string& text, const char* title) const;

    // The saved games of the quest's folder that Load Game offers, newest
    // first; none when the main file cannot start a game (saved_games.cpp).
    std::vector<InputOffer> SavedGameOffers() const;

    // The tables of a new or loaded game, from the main file as this command
    // sees it; reports why not, under `title` (new_game.cpp).
    std::optional<QuestTables> BuildTables(const char* title) const;
    // The counts a save writes, read afresh from the main file; empty, with
    // the player told why, when they cannot be read (saved_games.cpp).
    struct SaveCounts {
        int backpack_slots = 0;
        int variables = 0;
    };
    std::optional<SaveCounts> CountsForSave() const;
    // The built tables become the game's (new_game.cpp).
    void TakeTables(QuestTables&& tables);

    // Opening and end of a game (game.cpp).
    void StartPlay();
    void EndGame();

    // The location screen (location_screen.cpp).
    void ShowMissingLocation(std::int16_t numloc);
    // The compass and the automap: records the visit unless `numloc` is an
    // item's page.
    void FillExits(std::int16_t numloc);
    void FillActions(std::int16_t numloc);
    void FillInventory();
    // False when a death text has ended the game.
    bool FillDescription(std::int16_t numloc);

    // Do It and the compass (commands.cpp).
    void RunAction(std::int16_t index);
    // Only an exit value of exactly "0" is closed; an empty or missing one
    // leads to location 0.
    static bool ExitIsClosed(std::string_view value) { return value == "0"; }

    Screen& screen_;
    std::unique_ptr<RandomSource> random_;
    SeedClock clock_;
    GameState state_;
    PlayView view_;
    // The last location this play window displayed: where a move to a
    // location that no file holds falls back to.
    std::optional<std::int16_t> last_shown_;
    // The map of this game, and the item whose page Look has put on show,
    // until another location is displayed.
    Automap map_;
    std::optional<std::int16_t> item_page_;
    // The map beside the saved game at `path` (saved_games.cpp): written
    // after the save, read by Load Game; a missing or unreadable map file
    // gives an empty map.
    void SaveMap(const std::string& path) const;
    Automap LoadMap(const std::string& path) const;
    // Empty: the quest folder.
    std::string saved_games_dir_;
    bool keep_map_ = true;

    // The quest files, and what is remembered between lookups: caches only,
    // so const operations may fill them.
    mutable shared::QuestIndex quest_;
    struct PathMemo {
        std::string dir, name, path;
    };
    mutable PathMemo main_path_, loc_path_;
    // The paths of the files that items are found in, by name, for the
    // quest folder `item_paths_dir_`: a display of the backpack asks for
    // each item's file in turn.
    mutable std::unordered_map<std::string, std::string> item_paths_;
    mutable std::string item_paths_dir_;
    // Location headers made so far, by number: a display asks for dozens of
    // keys of one location and for each item's title (65,536 at most).
    mutable std::unordered_map<std::int16_t, std::string> loc_headers_;
    const std::string& LocHeaderOf(std::int16_t location) const;
    const std::string& ItemPath(const std::string& name) const;
    struct ResourceMemo {
        std::uint64_t command = 0;  // 0: compare again
        std::string dir;
        std::vector<std::string> names;
    };
    mutable ResourceMemo resources_;
};

}  // namespace morvane::game
