// A whole quest from the input: its main file and one resource file, then a
// short sequence of player commands through the engine, with a screen that
// answers every question from the input. Nothing may crash, hang or read
// out of bounds, whatever the files and the commands.
//
// Input: main file, NUL, resource file "res.txt", NUL, commands (one byte
// each). Saves go only to a few names inside the quest folder. Numbers of three or more digits are
// refused: a quest that declares thousands of variables or actions is slow by design, which is the
// quest index's business, not this target's.
#include <stdlib.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/split_input.h"
#include "game/game.h"

namespace {

using morvane::game::Direction;
using morvane::game::Game;

// Answers from a byte string: input boxes get one of a few file names (so
// that saves and loads meet each other), yes/no boxes a bit.
class ScriptedAnswers : public morvane::game::Screen {
  public:
    explicit ScriptedAnswers(const std::string& answers) : answers_(answers) {}
    void MessageBox(const std::string&, const std::string&, bool) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return Next() % 2 == 0; }
    std::string InputBox(const std::string&, const std::string&) override {
        static const char* const kNames[] = {"a.sav",   "b.sav",    "",
                                             "res.txt", "main.txt", "link.sav"};
        return kNames[Next() % 6];
    }
    void PlayWindowOpened() override {}
    void PlayWindowClosed() override {}
    void MenuShown() override {}
    void MenuHidden() override {}
    void PlayViewChanged(const morvane::game::PlayView&) override {}

  private:
    unsigned char Next() {
        if (answers_.empty())
            return 0;
        return static_cast<unsigned char>(answers_[position_++ % answers_.size()]);
    }
    const std::string& answers_;
    std::size_t position_ = 0;
};

bool HasLongNumber(const std::string& text) {
    int run = 0;
    for (const char c : text) {
        run = std::isdigit(static_cast<unsigned char>(c)) ? run + 1 : 0;
        if (run >= 3)
            return true;
    }
    return false;
}

struct QuestFolder {
    QuestFolder() {
        char name[] = "/tmp/morvane-fuzz-quest-XXXXXX";
        path = mkdtemp(name);
    }
    ~QuestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
    }
    void Clear() const {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(path, ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }
    std::string path;
};

void RunCommand(Game& game, unsigned char command) {
    const std::size_t row = command >> 3;
    switch (command & 7) {
        case 0:
            game.DoIt(row);
            break;
        case 1:
            game.DoIt(std::nullopt);
            break;
        case 2:
            game.Move(static_cast<Direction>(row % 8));
            break;
        case 3:
            game.Look(row);
            break;
        case 4:
            game.About();
            game.Char();
            break;
        case 5:
            game.LoadGame();
            break;
        case 6:
            game.RunQuest();
            break;
        default:
            game.Quit();
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuestFolder folder;
    const auto parts = morvane::fuzz::SplitInput(data, size, 3);
    if (HasLongNumber(parts[0]) || HasLongNumber(parts[1]))
        return -1;
    folder.Clear();
    folder.Write("main.txt", parts[0]);
    folder.Write("res.txt", parts[1]);
    std::error_code ignored;
    std::filesystem::create_symlink("a.sav", folder.path + "/link.sav", ignored);
    const std::string& commands = parts[2];
    ScriptedAnswers screen(commands);
    Game game(screen, morvane::game::MakeDefaultRandom(), [] { return 1.0; });
    game.OpenQuest(folder.path, "main.txt");
    game.MenuLoad();
    game.RunQuest();
    for (std::size_t i = 0; i < commands.size() && i < 12; ++i)
        RunCommand(game, static_cast<unsigned char>(commands[i]));
    // The tables keep the sizes of the counts they were built from.
    const auto& state = game.State();
    if (state.Vars.size() > 32767 || state.Backpack.size() > 32767)
        __builtin_trap();
    return 0;
}
